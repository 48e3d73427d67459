#pragma once
// The main window: the name field, the total, the reading and the row of
// buttons over the background picture.
#include <QString>
#include <QVariant>
#include <QWidget>

#include <cstdint>

#include "ui_calcfrm.h"

class TfrReport;
class TfrRTFExport;
class TSaveDialog;
class THookHelpSystem;

// The controls (Data, Total, Panel1, Memo1, Image1, the labels, the buttons
// and Memo2) are the members of the window's description, Ui::TCalcFrm.
class TCalcFrm : public QWidget, public Ui::TCalcFrm {
  Q_OBJECT

 public:
  explicit TCalcFrm(QWidget* parent = nullptr);
  ~TCalcFrm() override;

  // The components that the description does not hold.
  TfrReport* frReport1 = nullptr;
  TSaveDialog* SaveDialog1 = nullptr;
  TfrReport* frReport2 = nullptr;
  TfrRTFExport* frRTFExport1 = nullptr;

  // Event handlers, in their declared order.
  void DataChange();
  void ClearBtnClick();
  void ExitBtnClick();
  void FormCreate();
  void HelpBtnClick();
  void PrintBtnClick();
  void InternetBtnClick();
  void frReport1GetValue(const QString& ParName, QVariant& ParValue);
  void ExportBtnClick();
  void PasteBtnClick();
  void FormDestroy();
  // Key is the key's code (Qt::Key), by reference so that a handler could
  // clear it; Shift is the set of modifier keys held.
  void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift);
  void CopyBtnClick();

  void setVisible(bool visible) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool centred_ = false;
};

// The one main window; set before the window is built.
extern TCalcFrm* CalcFrm;
// The running total of the current name.
extern std::int32_t TotalValue;
// The help file, fixed when the main window is created.
extern QString HelpFilePath;
// The help hook, from FormCreate to FormDestroy.
extern THookHelpSystem* HelpSystemHook;
// The end work of the main window's unit, once both windows are gone.
void MainWindowUnitFinalization();

// Sums the letter values of the name into TotalValue, shows the total and
// composes the reading.
void ComputeMeanings();
// Writes the reading of TotalValue into Memo1.
void ComposeReading();
