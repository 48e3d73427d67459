// Printing through the main window's Print button onto a print server of the
// test's own, with the print dialog driven by the test; the PDF that reaches
// the queue's file is read back with poppler's tools.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>
#include <set>

#include "bitbtn.h"
#include "calcfrm.h"
#include "cupsenvironment.h"
#include "edit.h"
#include "errorbox.h"
#include "frclass.h"
#include "helproute.h"
#include "mainwindow_fixture.h"
#include "memo.h"
#include "messagebox_capture.h"
#include "programinfo.h"

namespace {

// Prints through the real print dialog to a CUPS server run for the tests and checks the PDF that
// arrives. ClickPrint opens the dialog by a mouse click, and DialogDriver, working from timers
// inside the dialog's event loop, runs the test's callback on it. Printed then waits for the job
// and returns the queue's output file, which Words, Info or pdftoppm turn into positions, page
// data or pixels. Expected positions are in report units and kPtPerUnit converts them to the
// points of the PDF. The server lives on from test to test, so jobs are counted from the values
// noted in SetUp, and a test that stops it has to start it again.
constexpr double kPtPerUnit = 72.0 / fr::kUnitsPerInch;

// Set through the pointer handed to AddProgramServer below. SetUp ends a test right away while it
// is still null.
cupstest::CupsServer* server = nullptr;

// Whenever a print dialog comes up, runs `act` on it once (which should end
// it with accept() or reject()).
class DialogDriver {
 public:
  // Starts both timers at once, so the driver has to exist before the call that opens the dialog
  // and stay alive until that call returns.
  explicit DialogDriver(std::function<void(QPrintDialog&)> act) : act_(std::move(act)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* d = qobject_cast<QPrintDialog*>(top);
        if (!d || !d->isVisible() || done_.count(d)) continue;
        // Noted before the callback runs, so a later tick does not run it a second time on the
        // same dialog object.
        done_.insert(d);
        ++seen;
        act_(*d);
        // A dialog left open would keep the click that opened it from returning. It is reported
        // with the texts of the boxes seen so far, which often tell why accept() was refused, and
        // then closed.
        if (d->isVisible()) {
          ADD_FAILURE() << "the print dialog did not close: " << boxes.join(u'|').toStdString();
          d->reject();
        }
      }
    });
    timer_.start(20);
    // A box that the dialog raises on its own (its check of a page list)
    // would wait for a person: it is noted and closed. A second timer, as
    // the first one does not fire again while its handler runs.
    QObject::connect(&guard_, &QTimer::timeout, [this] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(top);
        if (!box || !box->isVisible()) continue;
        boxes << box->text();
        // Closing the box lets the accept() that raised it return, so the first timer's handler
        // can go on to its check.
        box->reject();
      }
    });
    guard_.start(50);
  }
  // A box noted by the guard fails the test even when the dialog closed properly afterwards.
  ~DialogDriver() { EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString(); }
  int seen = 0;
  QStringList boxes;

 private:
  std::function<void(QPrintDialog&)> act_;
  // Holds addresses for comparison and owns nothing; the dialogs belong to the code that opens
  // them.
  std::set<QPrintDialog*> done_;
  QTimer timer_;
  QTimer guard_;
};

// Finds a control by the object name it has inside Qt's own print dialog. These names come from Qt
// and not from this program, so a Qt that names its controls differently shows up here as a
// failure with the name looked for.
template <class T>
T* Control(QPrintDialog& d, const char* name) {
  T* w = d.findChild<T*>(QLatin1String(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

void ChoosePrinter(QPrintDialog& d, const QString& name) {
  auto* printers = Control<QComboBox>(d, "printers");
  const int i = printers->findText(name);
  // findText gives -1 for a name that is not in the list. The assertion leaves just this function,
  // so the selection then stays as it was and the caller's next line still runs.
  ASSERT_GE(i, 0) << name.toStdString();
  printers->setCurrentIndex(i);
}

// One word as pdftotext splits the page: a line such as "Quellor Velsa" arrives as two of these,
// which is why LineAt joins them again.
struct Word {
  QString text;
  QRectF box;  // points, from the page's top-left corner
};

QString RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  // False from waitForFinished covers a tool that could not be started as well as one that took
  // more than a minute. The failure is recorded without ending the test, and whatever was written
  // so far is still returned.
  if (!p.waitForFinished(60000) || p.exitCode() != 0)
    ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

QList<Word> Words(const QString& pdf) {
  // The directory and the HTML file in it go away when the function returns, so the whole text is
  // read before that.
  QTemporaryDir dir;
  const QString html = dir.filePath(QStringLiteral("words.html"));
  RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, html});
  QFile f(html);
  f.open(QIODevice::ReadOnly);
  const QString text = QString::fromUtf8(f.readAll());
  // Groups 1 to 4 are the left, top, right and bottom edges in points, and group 5 is the text.
  // The pattern is compiled once and reused by later calls.
  static const QRegularExpression kWord(QStringLiteral(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  QList<Word> words;
  for (auto it = kWord.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
    // The text comes from HTML, where an ampersand is written as an entity, and is turned back so
    // it compares equal to what was printed.
    words << Word{m.captured(5).replace(QStringLiteral("&amp;"), QStringLiteral("&")),
                  QRectF(QPointF(x0, y0), QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))};
  }
  return words;
}

// The words whose top lies within 2 points of `topUnits` and that lie inside
// [leftUnits, rightUnits], joined by single blanks.
QString LineAt(const QList<Word>& words, double topUnits, double leftUnits, double rightUnits) {
  QStringList parts;
  // The sides get one point of slack for rounding. The words are joined in the order in which
  // pdftotext lists them and are not sorted by position.
  for (const Word& w : words)
    if (std::abs(w.box.top() - topUnits * kPtPerUnit) < 2 && w.box.left() >= leftUnits * kPtPerUnit - 1 &&
        w.box.right() <= rightUnits * kPtPerUnit + 1)
      parts << w.text;
  return parts.join(QLatin1Char(' '));
}

// Returns the first match or null. The pointer leads into the caller's list, so it is good while
// that list exists unchanged.
const Word* Find(const QList<Word>& words, const QString& text, double topUnits) {
  for (const Word& w : words)
    if (w.text == text && std::abs(w.box.top() - topUnits * kPtPerUnit) < 2) return &w;
  return nullptr;
}

struct PdfInfo {
  int pages = 0;
  QString size;
  QString title;
};

PdfInfo Info(const QString& pdf) {
  PdfInfo info;
  for (const QString& line : RunTool(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n'))) {
    // Takes everything after the first colon, so a value that has colons of its own stays whole.
    const QString value = line.section(QLatin1Char(':'), 1).trimmed();
    if (line.startsWith(QLatin1String("Pages:"))) info.pages = value.toInt();
    // A line such as "Page size: 612 x 792 pts (letter)" gives "612 x 792", without the unit and
    // the name of the paper.
    if (line.startsWith(QLatin1String("Page size:"))) info.size = value.section(QLatin1String(" pts"), 0, 0);
    if (line.startsWith(QLatin1String("Title:"))) info.title = value;
  }
  return info;
}

// The constant exists for the sake of its initializer, which registers the server and its three
// queues before main runs. The last list names qva4 again, the queue with which
// PrinterWithOtherPaperStillGetsLetter works.
[[maybe_unused]] ::testing::Environment* const kCups = cupstest::AddProgramServer(
    &server, {QStringLiteral("qvtest"), QStringLiteral("qvother"), QStringLiteral("qva4")},
    {QStringLiteral("qva4")});

class CupsPrinting : public qvtest::MainWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NE(server, nullptr) << "no print server";
    ASSERT_EQ(QPrinterInfo::availablePrinters().size(), 3);
    // Forgets the printer an earlier test confirmed: ConfirmedPrinterStaysCurrentAndCancelKeepsIt
    // leaves qvother current, and the tests after it expect their output in qvtest.
    fr::SetCurrentPrinterName(QString());
    // With the old output gone, a file that exists later was written by the running test, and a
    // missing one shows that nothing was printed.
    for (const char* q : {"qvtest", "qvother", "qva4"}) QFile::remove(server->OutputFile(QLatin1String(q)));
    // The numbers to count from. JobCount counts jobs for the server as a whole, and the page log
    // is measured by its number of entries.
    jobsBefore = server->JobCount();
    logBefore = int(server->PageLog().size());
    ShowMainWindow();
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    // Removes the handler that the F1 test installs, which refers to that test's local variables.
    help::SetOnHelp(nullptr);
  }

  // Clicks Print; `act` handles the dialog. Returns the number of dialogs.
  int ClickPrint(std::function<void(QPrintDialog&)> act) {
    // The driver must outlive the click, because its timers fire while the dialog is open. The
    // number of dialogs is read afterwards, and the driver's destructor then reports any box it
    // had to close.
    DialogDriver driver(std::move(act));
    QTest::mouseClick(w->PrintBtn, Qt::LeftButton);
    return driver.seen;
  }

  // Waits for the one new job and returns its output file.
  QString Printed(const QString& queue = QStringLiteral("qvtest")) {
    // Waits until the log has one entry more than at the start, and then requires exactly one new
    // job. A test can therefore call this once after its first print, but not again after a second
    // one.
    EXPECT_TRUE(server->WaitForJobs(queue, logBefore + 1));
    EXPECT_EQ(server->JobCount(), jobsBefore + 1);
    return server->OutputFile(queue);
  }

  // Collects the texts of the program's message boxes, so that a test can require that none came
  // up.
  qvtest::MessageBoxCapture boxes;
  int jobsBefore = 0;
  int logBefore = 0;
};

TEST_F(CupsPrinting, PrintsTheResultOnOneLetterPage) {
  w->Data->setText(QStringLiteral("wisdom"));
  const QStringList reading = w->Memo1->Text().split(QStringLiteral("\r\n"));
  ASSERT_EQ(reading.size(), 3);

  // The footer's time lies between these two moments. If the click falls in the last second of
  // 10:59 and the dialog is confirmed at 11:00, either minute has to be accepted, so both are
  // turned into a possible text below.
  const QDateTime before = QDateTime::currentDateTime();
  QDateTime confirmed;
  ASSERT_EQ(ClickPrint([&](QPrintDialog& d) {
              confirmed = QDateTime::currentDateTime();
              d.accept();
            }),
            1);
  const QString pdf = Printed();
  EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join(u'|').toStdString();

  const PdfInfo info = Info(pdf);
  EXPECT_EQ(info.pages, 1);
  // Letter paper: 8.5 * 72 = 612 points wide and 11 * 72 = 792 points high.
  EXPECT_EQ(info.size, QStringLiteral("612 x 792"));

  const QList<Word> words = Words(pdf);
  ASSERT_FALSE(words.isEmpty());
  // Left-aligned texts start 2 units right of their box and 1 unit below its top.
  struct Left {
    const char* text;
    double x, y;
  };
  // For "wisdom" the 94 and 97 mean a box whose corner lies at 92, 96. The first word is enough to
  // place a text of several words, such as "Quellor".
  for (const Left& l : {Left{"wisdom", 94, 97}, Left{"Quellor", 94, 145}, Left{"1583", 646, 145},
                        Left{"Notes:", 94, 304}, Left{"Printed:", 98, 900}}) {
    SCOPED_TRACE(l.text);
    const Word* word = Find(words, QLatin1String(l.text), l.y);
    ASSERT_NE(word, nullptr);
    EXPECT_NEAR(word->box.left(), l.x * kPtPerUnit, 1.5);
  }
  EXPECT_EQ(LineAt(words, 145, 92, 302), QStringLiteral("Quellor Velsa"));
  // Right-aligned texts end 2 units left of their box's right edge.
  const Word* total = Find(words, QStringLiteral("Total:"), 145);
  ASSERT_NE(total, nullptr);
  // The right edge of this box lies at 644 units, so the text must end at 644 - 2 = 642. The web
  // address below ends at 724 - 2 = 722 in the same way.
  EXPECT_NEAR(total->box.right(), 642 * kPtPerUnit, 1.5);
  const Word* web = Find(words, ProgramWebAddress, 900);
  ASSERT_NE(web, nullptr);
  EXPECT_NEAR(web->box.right(), 722 * kPtPerUnit, 1.5);

  // The reading: a line each, 21 units apart, leading blanks kept.
  const QFontMetricsF courier(fr::ScreenFont({QStringLiteral("Courier New"), 14}));
  for (int i = 0; i < reading.size(); ++i) {
    SCOPED_TRACE(i);
    // The three lines of this reading have their tops at 173, 194 and 215.
    const double top = 173 + 21 * i;
    // LineAt joins words by single blanks, so the expected line is reduced to the same form. The
    // leading blanks lost here are checked separately below.
    EXPECT_EQ(LineAt(words, top, 92, 732), reading[i].simplified());
    const QString first = reading[i].trimmed().section(QLatin1Char(' '), 0, 0);
    const Word* word = Find(words, first, top);
    ASSERT_NE(word, nullptr);
    const qsizetype blanks = reading[i].indexOf(first);
    // A line such as "  23. Ignorance" has two leading blanks, so its number must start two blank
    // widths to the right of 94. Blanks dropped on the way to the page would put it at 94 itself.
    EXPECT_NEAR(word->box.left(), (94 + courier.horizontalAdvance(reading[i].left(blanks))) * kPtPerUnit,
                1.5);
  }

  // The footer: the moment Print was clicked, not the moment of OK.
  const QLocale locale;
  QStringList possible;
  for (const QDateTime& t : {before, confirmed})
    possible << (QStringLiteral("Printed: ") + locale.toString(t.date(), QLocale::ShortFormat) +
                 QLatin1Char(' ') + locale.toString(t.time(), QLocale::ShortFormat))
                    .simplified();
  EXPECT_TRUE(possible.contains(LineAt(words, 900, 96, 260))) << LineAt(words, 900, 96, 260).toStdString();

  // Nothing else on the page.
  for (const Word& word : words) EXPECT_LT(word.box.bottom(), 918 * kPtPerUnit) << word.text.toStdString();

  // The job bears the name "Untitled"; the server counted one page.
  const QString last = server->PageLog().last();
  // The first group is the queue, the second the number after "total", and the third the job's
  // name at the end. One field in between may be empty, which the \S* allows for.
  static const QRegularExpression kLog(
      QStringLiteral(R"(^(\S+) \S+ \d+ \[[^\]]*\] total (\d+) \S* \S+ (\S+))"));
  const auto m = kLog.match(last);
  ASSERT_TRUE(m.hasMatch()) << last.toStdString();
  EXPECT_EQ(m.captured(1), QStringLiteral("qvtest"));
  EXPECT_EQ(m.captured(2), QStringLiteral("1"));
  EXPECT_EQ(m.captured(3), QStringLiteral("Untitled"));
}

TEST_F(CupsPrinting, RulesPrintWhereTheTemplatePutsThem) {
  w->Data->setText(QStringLiteral("abc"));
  ASSERT_EQ(ClickPrint([](QPrintDialog& d) { d.accept(); }), 1);
  const QString pdf = Printed();
  QTemporaryDir dir;
  RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-gray"),
                                       pdf, dir.filePath(QStringLiteral("page"))});
  // pdftoppm adds the page number to the name it is given, so the one page is found as page-1.
  const QImage img(dir.filePath(QStringLiteral("page-1.pgm")));
  ASSERT_FALSE(img.isNull());
  // At 144 dots per inch, letter paper has 8.5 * 144 = 1224 by 11 * 144 = 1584 pixels.
  ASSERT_EQ(img.size(), QSize(1224, 1584));
  const double px = 144 / fr::kUnitsPerInch;
  // Takes a point in report units. The height is rounded to the nearest pixel row, since the rules
  // are thin and a row further up could already be white.
  auto grey = [&](double ux, double uy) { return qGray(img.pixel(int(ux * px), int(std::lround(uy * px)))); };
  EXPECT_LT(grey(400, 134), 60) << "Line1 is black";
  EXPECT_GT(grey(400, 138), 230);
  // This point and the next lie just beyond the two ends of the line, so they must be white: the
  // line runs between 89 and 731.
  EXPECT_GT(grey(89, 134), 230);
  EXPECT_GT(grey(731, 134), 230);
  EXPECT_NEAR(grey(400, 316), 128, 35);
  EXPECT_GT(grey(147, 316), 230) << "Line2 starts at 148";
  // Checks 13 grey rules, 40 units apart. They are sampled near both ends, at 96 and 724, then
  // halfway to the rule above and to the right of the end, where the paper must be white.
  for (int y = 356; y <= 836; y += 40) {
    SCOPED_TRACE(y);
    EXPECT_NEAR(grey(96, y), 128, 35);
    EXPECT_NEAR(grey(724, y), 128, 35);
    EXPECT_GT(grey(400, y - 20), 230);
    EXPECT_GT(grey(740, y), 230);
  }
}

TEST_F(CupsPrinting, DialogOffersTheChoicesAndCancelPrintsNothing) {
  ASSERT_EQ(ClickPrint([](QPrintDialog& d) {
              EXPECT_EQ(d.windowTitle(), QStringLiteral("Print"));
              EXPECT_EQ(Control<QComboBox>(d, "printers")->currentText(), QStringLiteral("qvtest"));
              EXPECT_TRUE(Control<QRadioButton>(d, "printAll")->isChecked());
              EXPECT_TRUE(d.testOption(QAbstractPrintDialog::PrintPageRange));
              EXPECT_FALSE(d.testOption(QAbstractPrintDialog::PrintCurrentPage));
              // Qt may either hide or disable the choice that is not offered, and both are
              // accepted.
              EXPECT_FALSE(Control<QRadioButton>(d, "printCurrentPage")->isVisibleTo(&d) &&
                           Control<QRadioButton>(d, "printCurrentPage")->isEnabled());
              EXPECT_EQ(Control<QSpinBox>(d, "copies")->value(), 1);
              EXPECT_TRUE(Control<QCheckBox>(d, "collate")->isChecked());
              EXPECT_EQ(Control<QComboBox>(d, "pageSetCombo")->currentIndex(), 0);
              d.reject();
            }),
            1);
  EXPECT_EQ(server->JobCount(), jobsBefore);
  EXPECT_TRUE(boxes.Texts().isEmpty());
}

TEST_F(CupsPrinting, CopiesAreAllPrinted) {
  ASSERT_EQ(ClickPrint([](QPrintDialog& d) {
              Control<QSpinBox>(d, "copies")->setValue(3);
              d.accept();
            }),
            1);
  // Three copies of the one-page report arrive as three pages in one file. Printed still requires
  // a single job, so sending three jobs would fail.
  EXPECT_EQ(Info(Printed()).pages, 3);
}

// One way of filling in the dialog and whether the report's only page is left over. A row uses the
// range or the list, not both, as they belong to different radio buttons.
struct Choice {
  const char* name;
  bool range;   // pages 1 to 1 (the report's only page) rather than all
  int pageSet;  // 0 all, 1 odd, 2 even
  bool prints;
  const char* list = nullptr;  // typed into the "Pages" field
};

// GoogleTest finds this overload through the namespace of Choice and shows the name in its
// messages instead of the raw bytes.
void PrintTo(const Choice& c, std::ostream* os) { *os << c.name; }

class PageChoice : public CupsPrinting, public ::testing::WithParamInterface<Choice> {};

TEST_P(PageChoice, PrintsOnlyTheChosenPages) {
  ASSERT_EQ(ClickPrint([](QPrintDialog& d) {
              if (GetParam().range) {
                Control<QRadioButton>(d, "printRange")->setChecked(true);
                Control<QSpinBox>(d, "from")->setValue(1);
                Control<QSpinBox>(d, "to")->setValue(1);
              }
              if (GetParam().list) {
                Control<QRadioButton>(d, "pagesRadioButton")->setChecked(true);
                Control<QLineEdit>(d, "pagesLineEdit")->setText(QString::fromLatin1(GetParam().list));
              }
              // The odd or even choice works on top of the range or list. EvenOfPageOne asks for
              // pages 1 to 1 and then for even ones, which leaves no page and so no job.
              Control<QComboBox>(d, "pageSetCombo")->setCurrentIndex(GetParam().pageSet);
              d.accept();
            }),
            1);
  if (GetParam().prints) {
    EXPECT_EQ(Info(Printed()).pages, 1);
  } else {
    EXPECT_EQ(server->JobCount(), jobsBefore);
    // SetUp removed the file, so its absence confirms that nothing reached the queue.
    EXPECT_FALSE(QFileInfo::exists(server->OutputFile(QStringLiteral("qvtest"))));
  }
  EXPECT_TRUE(boxes.Texts().isEmpty());
}

// "1,3,5-12" names pages the report does not have, yet page 1 is among them and prints. "2,4-6"
// leaves nothing, and that ends without a message.
INSTANTIATE_TEST_SUITE_P(Cases, PageChoice,
                         ::testing::Values(Choice{"PageOne", true, 0, true},
                                           Choice{"OddPages", false, 1, true},
                                           Choice{"EvenPages", false, 2, false},
                                           Choice{"EvenOfPageOne", true, 2, false},
                                           Choice{"ListOfOne", false, 0, true, "1"},
                                           Choice{"ListOfSeveral", false, 0, true, "1,3,5-12"},
                                           Choice{"ListWithoutPageOne", false, 0, false, "2,4-6"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CupsPrinting, AfterAFailedPreparationOkPrintsNothing) {
  TfrReport report(QStringLiteral("frBroken"));
  fr::ReportTemplate t = fr::LoadTemplate(QStringLiteral(":/reports/print.qvr"));
  // The brackets make the text an expression, and no symbol of this name exists, so the
  // preparation fails. The change is made in the local template and takes effect through
  // SetTemplate.
  t.memos[0].text = QStringLiteral("[Nobody]");
  report.SetTemplate(t);
  EXPECT_FALSE(report.PrepareReport());
  ASSERT_EQ(boxes.Texts().size(), 1);
  EXPECT_TRUE(boxes.Texts()[0].endsWith(QStringLiteral("Undefined symbol \"Nobody\"")));
  // The report is printed directly and not through the main window's button, so ClickPrint cannot
  // be used and the driver is set up by hand.
  DialogDriver driver([](QPrintDialog& d) { d.accept(); });
  report.PrintPreparedReportDlg();
  EXPECT_EQ(driver.seen, 1) << "the dialog still shows";
  EXPECT_EQ(server->JobCount(), jobsBefore);
  // The count is still the one box from the preparation: confirming the dialog adds no second
  // message.
  EXPECT_EQ(boxes.Texts().size(), 1);
}

TEST_F(CupsPrinting, ConfirmedPrinterStaysCurrentAndCancelKeepsIt) {
  ASSERT_EQ(ClickPrint([](QPrintDialog& d) {
              ChoosePrinter(d, QStringLiteral("qvother"));
              d.accept();
            }),
            1);
  EXPECT_EQ(Info(Printed(QStringLiteral("qvother"))).pages, 1);
  // The job must have gone to the chosen queue alone. The file of qvtest was removed in SetUp and
  // must not have come back.
  EXPECT_FALSE(QFileInfo::exists(server->OutputFile(QStringLiteral("qvtest"))));

  // Picked, then cancelled: the confirmed printer stays current.
  ASSERT_EQ(ClickPrint([](QPrintDialog& d) {
              EXPECT_EQ(Control<QComboBox>(d, "printers")->currentText(), QStringLiteral("qvother"));
              ChoosePrinter(d, QStringLiteral("qvtest"));
              d.reject();
            }),
            1);
  // Opens the dialog a third time just to see what it offers after the cancelled choice of qvtest.
  ASSERT_EQ(ClickPrint([](QPrintDialog& d) {
              EXPECT_EQ(Control<QComboBox>(d, "printers")->currentText(), QStringLiteral("qvother"));
              d.reject();
            }),
            1);
  EXPECT_EQ(fr::CurrentPrinterName(), QStringLiteral("qvother"));
  EXPECT_EQ(server->JobCount(), jobsBefore + 1);
}

TEST_F(CupsPrinting, PrinterWithOtherPaperStillGetsLetter) {
  ASSERT_EQ(ClickPrint([](QPrintDialog& d) {
              ChoosePrinter(d, QStringLiteral("qva4"));
              d.accept();
            }),
            1);
  const PdfInfo info = Info(Printed(QStringLiteral("qva4")));
  EXPECT_EQ(info.pages, 1);
  // Still 8.5 by 11 inches: the report's paper size wins over that of the queue.
  EXPECT_EQ(info.size, QStringLiteral("612 x 792"));
}

TEST_F(CupsPrinting, F1OnTheDialogsControlsAsksForTheirHelp) {
  std::vector<std::pair<unsigned, quintptr>> calls;
  help::SetOnHelp([&](unsigned command, quintptr data, bool& callHelp) {
    calls.emplace_back(command, data);
    callHelp = false;
    return true;
  });
  QPoint printersCentre;
  ASSERT_EQ(ClickPrint([&](QPrintDialog& d) {
              auto* printers = Control<QComboBox>(d, "printers");
              printers->setFocus();
              // Worked out while the dialog is open, because the control is out of reach once
              // ClickPrint has returned.
              printersCentre = printers->mapToGlobal(printers->rect().center());
              QTest::keyClick(printers, Qt::Key_F1);
              auto* box = d.findChild<QDialogButtonBox*>();
              QPushButton* ok = box ? box->button(QDialogButtonBox::Ok) : nullptr;
              // button() finds standard buttons only. If the dialog added its confirming button
              // with a text of its own, it is found by its accept role instead.
              if (!ok && box)
                for (QAbstractButton* b : box->buttons())
                  if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) ok = qobject_cast<QPushButton*>(b);
              EXPECT_NE(ok, nullptr);
              if (ok) {
                ok->setFocus();
                QTest::keyClick(ok, Qt::Key_F1);
              }
              EXPECT_TRUE(d.isVisible()) << "F1 does not end the dialog";
              d.reject();
            }),
            1);
  // Both presses of F1 make two requests, first the place for the popup and then the topic to show
  // there.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].first, help::HELP_SETPOPUP_POS);
  // The place is packed into one number, y in the upper 16 bits and x in the lower. A centre at x
  // 300, y 200 gives 200 * 65536 + 300 = 13107500. Cutting x to 16 bits keeps a negative
  // coordinate from spilling into y.
  EXPECT_EQ(calls[0].second, (quintptr(quint16(printersCentre.y())) << 16) | quint16(printersCentre.x()));
  // The topic number belongs to the control that had the focus: 101 for the list of printers and
  // 107 for the confirming button.
  EXPECT_EQ(calls[1], std::make_pair(help::HELP_CONTEXTPOPUP, quintptr(101)));
  EXPECT_EQ(calls[2].first, help::HELP_SETPOPUP_POS);
  EXPECT_EQ(calls[3], std::make_pair(help::HELP_CONTEXTPOPUP, quintptr(107)));
  EXPECT_EQ(server->JobCount(), jobsBefore);
}

// ---- text on the page lies inside its box -----------------------------------

struct PageText {
  const char* label;
  const char* name;
  int nameLines;  // lines the wrap gives the name in its box
};

void PrintTo(const PageText& c, std::ostream* os) { *os << c.label; }

class PrintedText : public CupsPrinting, public ::testing::WithParamInterface<PageText> {};

// Every line that the wrap lets fit in its box prints whole, word for word,
// and no word of the page reaches beyond its box: the right edge, or below
// the last line that fits.
TEST_P(PrintedText, PrintsWholeInsideItsBox) {
  w->Data->setText(QString::fromLatin1(GetParam().name));
  ASSERT_EQ(ClickPrint([](QPrintDialog& d) { d.accept(); }), 1);
  const QList<Word> words = Words(Printed());
  ASSERT_FALSE(words.isEmpty());
  ASSERT_EQ(w->frReport1->PreparedPages().size(), 1);
  // The layout the report prepared, against which the PDF is compared. The reference leads into
  // the report and must not be used after another preparation.
  const fr::PreparedPage& page = w->frReport1->PreparedPages()[0];
  ASSERT_EQ(page.memos[0].name, QStringLiteral("Memo1"));
  // Makes sure the name wraps as the case intends before its place on the page is looked at.
  ASSERT_EQ(fr::WrapLines(page.memos[0]).size(), GetParam().nameLines);

  for (const fr::MemoView& m : page.memos) {
    SCOPED_TRACE(m.name.toStdString());
    const QStringList lines = fr::WrapLines(m);
    const int height = fr::FontPixelHeight(m.font);
    for (qsizetype i = 0; i < lines.size(); ++i) {
      // The first line starts gapY below the top of the box, and the next ones follow at the font
      // height plus the line spacing.
      const double top = m.box.top() + m.gapY + double(i) * (height + m.lineSpacing);
      // A line that would pass the bottom edge is not printed, nor are those after it. In
      // NameThatWraps this ends the loop at the name's second line.
      if (top + height > m.box.bottom()) break;
      EXPECT_EQ(LineAt(words, top, m.box.left(), m.box.right()).toStdString(),
                lines[i].simplified().toStdString())
          << "line " << i;
    }
  }

  for (const Word& word : words) {
    SCOPED_TRACE(word.text.toStdString());
    // Converts the word's box from points back to report units, the measure the memo boxes are in.
    const QRectF units(word.box.topLeft() / kPtPerUnit, word.box.bottomRight() / kPtPerUnit);
    // The box a word belongs to is the one that holds its top-left corner, with a little slack at
    // the left and the top. If boxes overlap, the last one in the page's order is taken.
    const fr::MemoView* in = nullptr;
    for (const fr::MemoView& m : page.memos)
      if (units.left() >= m.box.left() - 1 && units.left() < m.box.right() &&
          units.top() >= m.box.top() - 2 && units.top() < m.box.bottom())
        in = &m;
    ASSERT_NE(in, nullptr) << "a word outside every box, at " << units.left() << ", " << units.top();
    EXPECT_LE(units.right(), in->box.right() + 1) << in->name.toStdString();
    // The bottom is worked out from the font height, as in the loop above, and not from the height
    // that pdftotext reports for the word.
    EXPECT_LE(units.top() + fr::FontPixelHeight(in->font), in->box.bottom() + 2) << in->name.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Names, PrintedText,
                         ::testing::Values(
                             // The units texts of 7 and 9 are 57 characters: they end 2 units short
                             // of the reading box's right gap.
                             PageText{"UnitsSeven", "G", 1}, PageText{"UnitsNine", "I", 1},
                             // 1379: four reading lines, the last one the units text of 9.
                             PageText{"FourLinesEndingInNine", "JVQI", 1},
                             // Forty characters that just fit the name's box.
                             PageText{"NameAtTheWidthLimit", "CHUNDUNDCHUNDUNDCHUNDUNDCHUnandedundonen", 1},
                             // One letter more than fits: the last word goes to a second line,
                             // which lies below the box and is not printed.
                             PageText{"NameThatWraps", "DUNCAN HUDSON DONAHUE CHANDON DUNN HUDDN", 2}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- the print server goes away after the dialog ------------------------------

// The server stops between OK and the sending of the job: nothing prints, and
// the error box says so. The server is started again for the tests after.
TEST_F(CupsPrinting, ServerGoneAfterTheDialogIsReported) {
  struct Box {
    QString caption, text;
    QMessageBox::Icon icon;
  };
  // Hides the fixture's member of the same name. The presenter set here also keeps the caption and
  // the icon, which this test compares.
  std::vector<Box> boxes;
  SetMessageBoxPresenter([&](const QString& caption, const QString& text, QMessageBox::Icon icon) {
    boxes.push_back({caption, text, icon});
  });
  w->Data->setText(QStringLiteral("abc"));
  ASSERT_EQ(ClickPrint([](QPrintDialog& d) {
              d.accept();
              // Stopped inside the callback, when the dialog has been accepted but the click that
              // opened it has not returned, so the sending of the job finds no server.
              server->Stop();
            }),
            1);
  // Started again before the first assertion, because a failed ASSERT leaves the test at once and
  // the following tests would have no server. Whether it worked is checked further down.
  const bool restarted = server->Start();

  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, QStringLiteral("Quellor Velsa"));
  EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
  EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Cannot send the job to printer qvtest")))
      << boxes[0].text.toStdString();
  EXPECT_TRUE(boxes[0].text.endsWith(QLatin1Char('.'))) << boxes[0].text.toStdString();
  ASSERT_TRUE(restarted) << server->Error().toStdString();
  EXPECT_EQ(server->JobCount(), jobsBefore);
  EXPECT_FALSE(QFileInfo::exists(server->OutputFile(QStringLiteral("qvtest"))));
  // The window is usable again, and the next print goes through.
  boxes.clear();
  ASSERT_EQ(ClickPrint([](QPrintDialog& d) { d.accept(); }), 1);
  // Printed requires exactly one job more than at the start, so this also shows that the failed
  // attempt left none behind.
  EXPECT_EQ(Info(Printed()).pages, 1);
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
