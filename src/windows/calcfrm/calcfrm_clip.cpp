// Clear, copy and paste.
#include "calcfrm.h"
#include "edit.h"
#include "memo.h"

void TCalcFrm::ClearBtnClick() {
  TotalValue = 0;
  Total->setText(QStringLiteral("0"));
  // Emptying a name recomputes through the name's change; an empty name stays
  // as it is and recomputes nothing.
  Data->setText(QString());
  Memo1->SetText(QString());
  Data->setFocus();
}

void TCalcFrm::CopyBtnClick() {
  // The copy text is put together in the hidden memo: the name, the total and
  // the reading, each line ended by CR LF.
  Memo2->Clear();
  Memo2->AddLine(Data->text() + QStringLiteral("     Total: ") + Total->text());
  Memo2->AddLine(Memo1->Text());
  Memo2->SelectAll();
  Memo2->CopyToClipboard();
}

void TCalcFrm::PasteBtnClick() { Data->PasteFromClipboard(); }
