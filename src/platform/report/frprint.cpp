#include "frprint.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>

#include <cups/cups.h>

#include <memory>
#include <stdexcept>

#include "frclass.h"
#include "frhelpids.h"
#include "frpaint.h"
#include "frprintserver.h"
#include "frprogress.h"
#include "helproute.h"

namespace fr {

namespace {

QString& CurrentPrinter() {
  static QString name;
  return name;
}

// The print engine's list of CUPS job options (name, value, name, value...).
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

bool NameIn(const QObject* o, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (o->objectName() == QLatin1String(n)) return true;
  return false;
}

// Sends F1 on a control of the print dialog to the help route: the popup's
// position (the control's centre on the screen, x in the low and y in the
// high 16 bits), then the control's context number.
class DialogHelp : public QObject {
 public:
  explicit DialogHelp(QWidget* dialog) : dialog_(dialog) { qApp->installEventFilter(this); }
  ~DialogHelp() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::WhatsThis) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != dialog_) return false;
    QPoint pos;
    if (event->type() == QEvent::KeyPress) {
      auto* ke = static_cast<QKeyEvent*>(event);
      if (ke->key() != Qt::Key_F1 || ke->modifiers() != Qt::NoModifier) return false;
      QWidget* focus = QApplication::focusWidget();
      if (focus && focus->window() == dialog_) w = focus;
      if (w != focus && focus) return false;  // once, at the focused control
      pos = w->mapToGlobal(w->rect().center());
    } else {
      pos = static_cast<QHelpEvent*>(event)->globalPos();
    }
    const quintptr packed = (quintptr(quint16(pos.y())) << 16) | quint16(pos.x());
    help::HelpCommand(help::HELP_SETPOPUP_POS, packed);
    help::HelpCommand(help::HELP_CONTEXTPOPUP, quintptr(PrintDialogHelpContext(w)));
    return true;
  }

 private:
  QWidget* dialog_;
};

PageSet ChosenPageSet(const QPrintDialog& dialog) {
  const auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("pageSetCombo"));
  if (!combo || !combo->isEnabled()) return PageSet::All;
  switch (combo->currentIndex()) {
    case 1:
      return PageSet::Odd;
    case 2:
      return PageSet::Even;
    default:
      return PageSet::All;
  }
}

// The pages are picked here, so the job must not ask the server to pick
// again.
void DropServerPageChoice(QPrinter& printer) {
  QPrintEngine* engine = printer.printEngine();
  const QStringList options = engine->property(kCupsOptions).toStringList();
  if (options.isEmpty()) return;
  QStringList kept;
  for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
    if (options[i] == QLatin1String("page-set") || options[i] == QLatin1String("page-ranges")) continue;
    kept << options[i] << options[i + 1];
  }
  engine->setProperty(kCupsOptions, kept);
}

void RequestLetterPortrait(QPrinter& printer) {
  printer.setFullPage(true);
  printer.setPageSize(QPageSize(QPageSize::Letter));
  printer.setPageOrientation(QPageLayout::Portrait);
}

}  // namespace

QString CurrentPrinterName() { return CurrentPrinter(); }
void SetCurrentPrinterName(const QString& name) { CurrentPrinter() = name; }

QList<int> ChosenPages(int count, const QPageRanges& ranges, PageSet set) {
  QList<int> pages;
  for (int p = 1; p <= count; ++p) {
    if (!ranges.isEmpty() && !ranges.contains(p)) continue;
    if (set == PageSet::Odd && p % 2 == 0) continue;
    if (set == PageSet::Even && p % 2 == 1) continue;
    pages << p;
  }
  return pages;
}

int PrintDialogHelpContext(const QWidget* control) {
  for (const QObject* o = control; o; o = o->parent()) {
    if (qobject_cast<const QPrintDialog*>(o)) break;
    if (NameIn(o, {"printers"})) return IDH_PRINTDIALOG_PRINTER;
    if (NameIn(o, {"properties"})) return IDH_PRINTDIALOG_PROPERTIES;
    if (NameIn(o, {"gbPrintRange", "printAll", "printRange", "from", "to", "pagesRadioButton",
                   "pagesLineEdit", "printCurrentPage", "printSelection"}))
      return IDH_PRINTDIALOG_PAGERANGE;
    if (NameIn(o, {"copies"})) return IDH_PRINTDIALOG_COPIES;
    if (NameIn(o, {"collate"})) return IDH_PRINTDIALOG_COLLATE;
    if (NameIn(o, {"pageSetCombo", "pageSetLabel"})) return IDH_PRINTDIALOG_PAGES;
    if (auto* button = qobject_cast<const QAbstractButton*>(o)) {
      if (auto* box = qobject_cast<const QDialogButtonBox*>(button->parent())) {
        const auto role = box->buttonRole(const_cast<QAbstractButton*>(button));
        if (role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::RejectRole)
          return IDH_PRINTDIALOG_BUTTONS;
      }
    }
  }
  return IDH_PRINTDIALOG;
}

}  // namespace fr

TfrPrintForm::TfrPrintForm(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent) {}

void TfrPrintForm::accept() {
  listed_ = QPageRanges();
  auto* pages = findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"));
  auto* list = findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
  auto* all = findChild<QRadioButton*>(QStringLiteral("printAll"));
  const bool listChosen = pages && list && all && pages->isChecked();
  if (listChosen) {
    const QPageRanges ranges = QPageRanges::fromString(list->text());
    // A list that does not parse is left to the dialog's own message.
    if (!ranges.isEmpty()) {
      listed_ = ranges;
      all->setChecked(true);
    }
  }
  QPrintDialog::accept();
  if (result() != QDialog::Accepted && !listed_.isEmpty()) {
    // The dialog stays open for some other reason: the choice stands as the
    // user left it.
    pages->setChecked(true);
    listed_ = QPageRanges();
  }
}

void TfrReport::PrintPreparedReportDlg() {
  // A print server that does not answer offers no printer: the toolkit would
  // wait for it, and the window with it, until it answers.
  if (fr::PrintServerIsSilent(3000)) return;
  // No printer installed: nothing to offer. (Qt would quietly fall back to a
  // PDF printer without a file.)
  const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
  if (printers.isEmpty()) return;

  // The run's current printer, while it is still installed; else the
  // system's default; else the first one.
  QString current = fr::CurrentPrinterName();
  bool known = false;
  for (const QPrinterInfo& info : printers) known = known || info.printerName() == current;
  if (!known) {
    const QPrinterInfo def = QPrinterInfo::defaultPrinter();
    current = def.isNull() ? printers.first().printerName() : def.printerName();
  }

  QPrinter printer(QPrinter::HighResolution);
  printer.setPrinterName(current);
  fr::RequestLetterPortrait(printer);
  printer.setCopyCount(1);
  printer.setCollateCopies(true);
  printer.setDocName(Title.isEmpty() ? QStringLiteral("Untitled") : Title);

  // The dialog blocks the window that printed (the report's owner) and the
  // windows beneath it, not the whole program: a help window that F1 on the
  // dialog opens has no owner and stays usable beside it.
  QWidget* owner = qobject_cast<QWidget*>(parent());
  owner = owner ? owner->window() : QApplication::activeWindow();
  TfrPrintForm dialog(&printer, owner);
  dialog.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
  dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies |
                    QAbstractPrintDialog::PrintShowPageSize);
  dialog.setMinMax(1, qMax(1, int(pages_.size())));
  dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, true);
  int result;
  {
    fr::DialogHelp help(&dialog);
    result = dialog.exec();
  }
  if (result != QDialog::Accepted) return;

  fr::SetCurrentPrinterName(printer.printerName());
  const QPageRanges ranges = !dialog.ListedPages().isEmpty()               ? dialog.ListedPages()
                             : printer.printRange() == QPrinter::PageRange ? printer.pageRanges()
                                                                           : QPageRanges();
  const QList<int> chosen = fr::ChosenPages(int(pages_.size()), ranges, fr::ChosenPageSet(dialog));
  if (chosen.isEmpty()) return;  // nothing prepared or nothing chosen: no job

  // The dialog may have changed the paper; the report is laid out on Letter.
  fr::RequestLetterPortrait(printer);
  printer.setPrintRange(QPrinter::AllPages);
  printer.setPageRanges(QPageRanges());
  fr::DropServerPageChoice(printer);

  const auto progress = fr::StartProgress(ShowProgress, QStringLiteral("Printing report"));

  QPainter painter;
  if (!painter.begin(&printer)) throw std::runtime_error("The printer could not be started");
  const double scale = printer.resolution() / fr::kUnitsPerInch;
  bool first = true;
  for (int number : chosen) {
    if (progress) {
      progress->SetPage(number);
      if (progress->Cancelled()) {
        printer.abort();
        painter.end();
        return;
      }
    }
    if (!first) printer.newPage();
    first = false;
    painter.save();
    painter.scale(scale, scale);
    fr::PaintPage(painter, pages_[number - 1]);
    painter.restore();
  }
  // The job goes to the print server only here. The toolkit does not look at
  // how that went, so the server's answer is read back: a server that has
  // gone away since the dialog (stopped, or killed while the job was sent)
  // means nothing is printed, and the user must be told.
  const bool ended = painter.end();
  if (!ended || printer.printerState() == QPrinter::Error)
    throw std::runtime_error(
        QStringLiteral("Cannot send the job to printer %1").arg(printer.printerName()).toStdString());
  if (const ipp_status_t status = cupsLastError(); status > IPP_STATUS_OK_EVENTS_COMPLETE)
    throw std::runtime_error(QStringLiteral("Cannot send the job to printer %1: %2")
                                 .arg(printer.printerName(), QString::fromUtf8(cupsLastErrorString()))
                                 .toStdString());
}
