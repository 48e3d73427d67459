#pragma once
// The main window: the name field, the total, the reading and the row of
// buttons over the background picture.
#include <QString>
#include <QVariant>
#include <QWidget>

#include <cstdint>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class TEdit;
class TBitBtn;
class TImage;
class TMemo;
class TfrReport;
class TfrRTFExport;
class TSaveDialog;
class THookHelpSystem;

namespace Ui {
class TCalcFrm;
}

class TCalcFrm : public QWidget {
  Q_OBJECT

 public:
  explicit TCalcFrm(QWidget* parent = nullptr);
  ~TCalcFrm() override;

  // Component members, in their declared order.
  TEdit* Data = nullptr;
  QLineEdit* Total = nullptr;
  QFrame* Panel1 = nullptr;
  TMemo* Memo1 = nullptr;
  TImage* Image1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  TBitBtn* PrintBtn = nullptr;
  TBitBtn* ExitBtn = nullptr;
  TBitBtn* InternetBtn = nullptr;
  TBitBtn* ExportBtn = nullptr;
  TBitBtn* HelpBtn = nullptr;
  TBitBtn* PasteBtn = nullptr;
  TBitBtn* ClearBtn = nullptr;
  TfrReport* frReport1 = nullptr;
  TSaveDialog* SaveDialog1 = nullptr;
  TfrReport* frReport2 = nullptr;
  TfrRTFExport* frRTFExport1 = nullptr;
  TBitBtn* CopyBtn = nullptr;
  TMemo* Memo2 = nullptr;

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
  std::unique_ptr<Ui::TCalcFrm> ui_;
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
void CalcFrmUnitFinalization();

// Sums the letter values of the name into TotalValue, shows the total and
// composes the reading.
void ComputeMeanings();
// Writes the reading of TotalValue into Memo1.
void ComposeReading();
