// The report variables and printing.
#include <QLineEdit>

#include "calcfrm.h"
#include "edit.h"
#include "frclass.h"
#include "memo.h"
#include "programinfo.h"

// Serves both report components. Each test compares the whole name, letter
// case counting; a name none of them knows is left empty for the engine.
void TCalcFrm::frReport1GetValue(const QString& ParName, QVariant& ParValue) {
  if (ParName == QLatin1String("nameftr")) ParValue = ProgramWebAddress;
  if (ParName == QLatin1String("Total")) ParValue = Total->text();
  if (ParName == QLatin1String("Data")) ParValue = Data->text();
  if (ParName == QLatin1String("Velsa")) ParValue = Memo1->Text();
}

void TCalcFrm::PrintBtnClick() {
  frReport1->PrepareReport();
  frReport1->PrintPreparedReportDlg();
}
