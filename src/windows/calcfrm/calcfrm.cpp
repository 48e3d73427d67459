#include "calcfrm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "bitbtn.h"
#include "edit.h"
#include "errorbox.h"
#include "fr_e_rtf.h"
#include "frclass.h"
#include "inet.h"
#include "jpegimage.h"
#include "lettervalues.h"
#include "meanings.h"
#include "memo.h"
#include "pixelfonts.h"
#include "placement.h"
#include "savedialog.h"

TCalcFrm* CalcFrm = nullptr;
std::int32_t TotalValue = 0;

void ComputeMeanings() {
  TotalValue = 0;
  const QString name = CalcFrm->Data->text();
  if (name.isEmpty()) {
    CalcFrm->Total->setText(QStringLiteral("0"));
    CalcFrm->Memo1->SetText(QString());
    return;
  }
  TotalValue = calc::LetterTotal(name);
  CalcFrm->Total->setText(QString::number(TotalValue));
  CalcFrm->Memo1->SetText(QString());
  ComposeReading();
}

void ComposeReading() { CalcFrm->Memo1->SetText(calc::ReadingFor(TotalValue)); }

TCalcFrm::TCalcFrm(QWidget* parent) : QWidget(parent) {
  CalcFrm = this;
  {
    PixelFontScope fonts;
    setupUi(this);
  }
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  // Fixed at the size its description gives: the window cannot be resized.
  setFixedSize(size());

  // The toolkit's line edit keeps two pixels between its frame and its text
  // on each side, where the desktop's edit control keeps next to none: the
  // total's field, 61 pixels wide, then has room for four digits only, and a
  // five-digit total scrolls its first digit under the frame. The text may
  // use the whole inside of the frame.
  Total->setTextMargins(-2, 0, -2, 0);

  // Every label sizes itself to its text.
  for (QLabel* l : {Label2, Label1, Label3, Label4, Label5, Label6}) l->adjustSize();

  // The report components, the export filter and the save dialog.
  frReport1 = new TfrReport(QStringLiteral("frReport1"), this);
  frReport1->LoadFromResource(QStringLiteral(":/reports/print.qvr"));
  frReport1->OnGetValue = [this](const QString& n, QVariant& v) { frReport1GetValue(n, v); };
  SaveDialog1 = new TSaveDialog(this);
  SaveDialog1->DefaultExt = QStringLiteral(".rtf");
  SaveDialog1->Filter = QStringLiteral("Rich Text File  (*.rtf)|*.rtf");
  SaveDialog1->FilterIndex = 1;
  frReport2 = new TfrReport(QStringLiteral("frReport2"), this);
  frReport2->LoadFromResource(QStringLiteral(":/reports/export.qvr"));
  frReport2->OnGetValue = [this](const QString& n, QVariant& v) { frReport1GetValue(n, v); };
  frRTFExport1 = new TfrRTFExport(this);
  frRTFExport1->ShowDialog = false;
  frRTFExport1->ScaleX = 1.0;
  frRTFExport1->ScaleY = 1.0;
  frRTFExport1->KillEmptyLines = false;
  frRTFExport1->PageBreaks = false;

  // Handlers. Each runs through the error box, so that an exception it raises
  // is shown and the program goes on.
  auto bind = [this](TBitBtn* b, void (TCalcFrm::*handler)()) {
    connect(b, &QPushButton::clicked, this, platform::BindHandler(this, handler));
  };
  connect(Data, &QLineEdit::textChanged, this, platform::BindHandler(this, &TCalcFrm::DataChange));
  bind(ClearBtn, &TCalcFrm::ClearBtnClick);
  bind(ExitBtn, &TCalcFrm::ExitBtnClick);
  bind(PrintBtn, &TCalcFrm::PrintBtnClick);
  bind(InternetBtn, &TCalcFrm::InternetBtnClick);
  bind(ExportBtn, &TCalcFrm::ExportBtnClick);
  bind(PasteBtn, &TCalcFrm::PasteBtnClick);
  bind(CopyBtn, &TCalcFrm::CopyBtnClick);
  bind(HelpBtn, &TCalcFrm::HelpBtnClick);

  // Key preview: the window sees every key before the focused control.
  qApp->installEventFilter(this);

  Data->setFocus();

  // OnCreate runs inside the construction, once the description is loaded.
  platform::RunHandler([this] { FormCreate(); });
}

TCalcFrm::~TCalcFrm() {
  qApp->removeEventFilter(this);
  // OnDestroy runs while every control still exists.
  platform::RunHandler([this] { FormDestroy(); });
  if (CalcFrm == this) CalcFrm = nullptr;
}

void TCalcFrm::DataChange() { ComputeMeanings(); }

void TCalcFrm::ExitBtnClick() { QApplication::quit(); }

void TCalcFrm::InternetBtnClick() { InternetFrm->ShowModal(); }

bool TCalcFrm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* w = qobject_cast<QWidget*>(watched);
    QWidget* focus = QApplication::focusWidget();
    // Each key-down once: when it reaches the focused control of this window
    // (or the window itself when nothing in it has the focus).
    if (w && w->window() == this && (w == focus || (!focus && w == this))) {
      auto* ke = static_cast<QKeyEvent*>(event);
      int key = ke->key();
      platform::RunHandler([&] { FormKeyDown(key, ke->modifiers()); });
      if (key == 0) return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TCalcFrm::closeEvent(QCloseEvent* event) {
  // The main window may always close; closing it ends the program.
  event->accept();
  QApplication::quit();
}

void TCalcFrm::setVisible(bool visible) {
  // Centred on the screen, frame included, when first shown: placed before
  // the window is mapped, so that it appears there at once.
  if (visible && !centred_) {
    centred_ = true;
    CentreOnScreen(this);
  }
  QWidget::setVisible(visible);
}
