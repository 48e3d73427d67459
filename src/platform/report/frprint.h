#pragma once
// Printing of prepared pages: the choices of the print dialog turned into the
// list of pages to print, and the help that F1 gives on the dialog's
// controls.
#include <QList>
#include <QPageRanges>
#include <QPrintDialog>

class QPrinter;
class QWidget;

// The engine's print dialog, captioned "Print". The toolkit's dialog refuses
// every list typed into its "Pages" field ("1", "1,3,5-12"), so the list is
// checked and taken here, and the engine picks those pages itself.
class TfrPrintForm : public QPrintDialog {
  Q_OBJECT
 public:
  TfrPrintForm(QPrinter* printer, QWidget* parent);
  // The pages listed in the "Pages" field when the dialog was confirmed;
  // empty when that field was not chosen.
  const QPageRanges& ListedPages() const { return listed_; }
  void accept() override;

 private:
  QPageRanges listed_;
};

namespace fr {

enum class PageSet { All, Odd, Even };

// The pages to print, numbered from 1, in order, of a report of `count`
// pages: those of `ranges` (such as "1,3,5-12"; empty for all pages) that
// exist, and of those only the odd or the even numbers when `set` says so.
QList<int> ChosenPages(int count, const QPageRanges& ranges, PageSet set);

// The help context number of a control of the print dialog (frhelpids.h).
int PrintDialogHelpContext(const QWidget* control);

}  // namespace fr
