// Drawing a prepared page, wrapping memo text, choosing the pages to print
// and the help numbers of the print dialog's controls.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <cmath>

#include "frclass.h"
#include "frpaint.h"
#include "frprint.h"

namespace {

// RenderPage is given this resolution throughout, and both Grey and Ink turn units into pixels
// with a literal factor of 2. A change here must be made in those two helpers as well, or they
// will sample the wrong places.
constexpr double kDpi = 2 * fr::kUnitsPerInch;  // two pixels per unit

// Takes a point in page units and reads the nearest pixel, from 0 for black to 255 for white:
// (400, 134) reads pixel (800, 268). The point must lie on the page, since QImage has no valid
// pixel beyond its edges.
int Grey(const QImage& img, double ux, double uy) {
  return qGray(img.pixel(int(std::lround(ux * 2)), int(std::lround(uy * 2))));
}

fr::PreparedPage PrintPage() {
  TfrReport report(QStringLiteral("frReport1"));
  report.ShowProgress = false;
  report.LoadFromResource(QStringLiteral(":/reports/print.qvr"));
  report.OnGetValue = [](const QString& n, QVariant& v) {
    if (n == QLatin1String("Data")) v = QStringLiteral("Wisdom");
    if (n == QLatin1String("Total")) v = QStringLiteral("1583");
    if (n == QLatin1String("Velsa")) v = QStringLiteral("1500. A\r\n  80. B\r\n   3. C");
    if (n == QLatin1String("nameftr")) v = QStringLiteral("https://example.com/");
  };
  // An ASSERT cannot be used in a function that returns a value, so a failed preparation is
  // recorded and the function goes on. value(0) then yields a default page instead of indexing an
  // empty list.
  EXPECT_TRUE(report.PrepareReport());
  return report.PreparedPages().value(0);
}

TEST(PaintPage, RulesAreBlackAndGreyWhereTheTemplatePutsThem) {
  const QImage img = fr::RenderPage(PrintPage(), kDpi);
  // The page is 779 by 1008 units, doubled by kDpi.
  ASSERT_EQ(img.size(), QSize(1558, 2016));
  // Line1, black, at y 134 from x 92 to 728.
  EXPECT_LT(Grey(img, 400, 134), 40);
  // White 3 units above and below limits the rule's thickness; white at 88 and 732, 4 units past
  // either end, limits its length.
  EXPECT_GT(Grey(img, 400, 131), 230);
  EXPECT_GT(Grey(img, 400, 137), 230);
  EXPECT_GT(Grey(img, 88, 134), 230);
  EXPECT_GT(Grey(img, 732, 134), 230);
  // Line2 and the 13 note lines, grey.
  EXPECT_NEAR(Grey(img, 400, 316), 128, 30);
  EXPECT_GT(Grey(img, 147, 316), 230);  // Line2 starts at 148, right of "Notes:"
  // From 356 to 836 in steps of 40 gives 480 / 40 + 1 = 13 lines. Each is sampled near both ends,
  // and the paper 20 units above it, midway to the line before, must be white.
  for (int y = 356; y <= 836; y += 40) {
    SCOPED_TRACE(y);
    EXPECT_NEAR(Grey(img, 95, y), 128, 30);
    EXPECT_NEAR(Grey(img, 725, y), 128, 30);
    EXPECT_GT(Grey(img, 400, y - 20), 230);
  }
}

// Dark pixels inside a rectangle of units.
int Ink(const QImage& img, const QRectF& units) {
  // The right and bottom edges are excluded, so rectangles that share an edge share no pixels.
  // Limits are cut to whole pixels, 198.5 units becoming column 397, and the rectangle must lie
  // within the image.
  int n = 0;
  for (int y = int(units.top() * 2); y < int(units.bottom() * 2); ++y)
    for (int x = int(units.left() * 2); x < int(units.right() * 2); ++x)
      if (qGray(img.pixel(x, y)) < 160) ++n;
  return n;
}

TEST(PaintPage, TextStaysInsideItsBox) {
  fr::PreparedPage page;
  page.size = QSizeF(300, 300);
  fr::MemoView m;
  m.font = {QStringLiteral("Courier New"), 14};
  m.box = QRectF(20, 20, 200, 30);  // room for one full line and a part of the next
  m.text = QStringLiteral("WWWWW WWWWW WWWWW WWWWW WWWWW WWWWW WWWWW WWWWW");
  page.memos << m;
  const QImage img = fr::RenderPage(page, kDpi);
  // Proves that text was drawn at all; without it, a blank page would pass the two zero checks
  // that follow.
  EXPECT_GT(Ink(img, QRectF(20, 20, 200, 30)), 100);
  EXPECT_EQ(Ink(img, QRectF(0, 50, 300, 250)), 0) << "nothing below the box";
  EXPECT_EQ(Ink(img, QRectF(220, 0, 80, 300)), 0) << "nothing right of the box";
}

TEST(PaintPage, AlignsRightAndKeepsTheGaps) {
  fr::PreparedPage page;
  page.size = QSizeF(300, 100);
  fr::MemoView m;
  m.font = {QStringLiteral("Arial"), 12, true};
  m.box = QRectF(100, 20, 100, 20);
  m.text = QStringLiteral("Total:");
  m.align = fr::HAlign::Right;
  page.memos << m;
  const QImage img = fr::RenderPage(page, kDpi);
  EXPECT_GT(Ink(img, QRectF(180, 20, 18, 20)), 10);
  // The box ends at 200, so with the gap the text may reach 198. Counting starts half a unit
  // later, which leaves one pixel for a softened glyph edge.
  EXPECT_EQ(Ink(img, QRectF(198.5, 0, 100, 100)), 0) << "the right gap of 2 units";
  EXPECT_EQ(Ink(img, QRectF(100, 20, 40, 20)), 0);
}

// The width is a number of characters, which the test turns into units with the measured font.
struct Wrap {
  const char* name;
  const char* text;
  double width;
  QStringList lines;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name
// instead of the raw bytes of the struct.
void PrintTo(const Wrap& c, std::ostream* os) { *os << c.name; }

class WrapText : public ::testing::TestWithParam<Wrap> {};

TEST_P(WrapText, BreaksAsTheEngineDoes) {
  fr::MemoView m;
  m.font = {QStringLiteral("Courier New"), 14};  // 11.43 px a character... measured, not assumed
  const double ch = QFontMetricsF(fr::ScreenFont(m.font)).horizontalAdvance(QLatin1Char('x'));
  // The 4 makes up for the gaps at the sides of the box, and the 0.5 absorbs rounding without
  // making room for another character.
  m.box = QRectF(0, 0, GetParam().width * ch + 4 + 0.5, 100);  // room for `width` characters
  m.text = QString::fromUtf8(GetParam().text);
  EXPECT_EQ(fr::WrapLines(m), GetParam().lines);
}

// A blank at which a line breaks belongs to neither line. Ten letters at width 4 split as 4 + 4 +
// 2. A run of line breaks leaves no empty line, and an empty text gives an empty list, not one
// empty line.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapText,
    ::testing::Values(Wrap{"Fits", "abc def", 10, {"abc def"}},
                      Wrap{"AtTheLastBlankThatFits", "aaa bbb ccc", 8, {"aaa bbb", "ccc"}},
                      Wrap{"LongWordIsCut", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
                      Wrap{"CrLfRunIsOneBreak", "a\r\n\r\nb\rc\nd", 10, {"a", "b", "c", "d"}},
                      Wrap{"NoLineAfterTheLastBreak", "a\r\n", 10, {"a"}}, Wrap{"Empty", "", 10, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct Choice {
  const char* name;
  int count;
  const char* ranges;
  fr::PageSet set;
  QList<int> pages;
};

void PrintTo(const Choice& c, std::ostream* os) { *os << c.name; }

class PageChoice : public ::testing::TestWithParam<Choice> {};

TEST_P(PageChoice, PicksThePages) {
  // An empty string gives an empty QPageRanges, which ChosenPages takes as every page up to the
  // count.
  const QPageRanges ranges = QPageRanges::fromString(QString::fromLatin1(GetParam().ranges));
  EXPECT_EQ(fr::ChosenPages(GetParam().count, ranges, GetParam().set), GetParam().pages);
}

// Odd and even go by page number, not by place in the list: 2-7 gives 3, 5, 7, where counting
// places would give 2, 4, 6. Pages beyond the count are dropped, even if none remain.
INSTANTIATE_TEST_SUITE_P(Cases, PageChoice,
                         ::testing::Values(Choice{"All", 3, "", fr::PageSet::All, {1, 2, 3}},
                                           Choice{"List", 12, "1,3,5-7", fr::PageSet::All, {1, 3, 5, 6, 7}},
                                           Choice{"PastTheEnd", 1, "2-5", fr::PageSet::All, {}},
                                           Choice{"OddOfAList", 12, "2-7", fr::PageSet::Odd, {3, 5, 7}},
                                           Choice{"Even", 5, "", fr::PageSet::Even, {2, 4}},
                                           Choice{"EvenOfOnePage", 1, "", fr::PageSet::Even, {}},
                                           Choice{"NoPages", 0, "", fr::PageSet::All, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrintDialogHelp, EachKindOfControlHasItsNumber) {
  QPrinter printer;
  QPrintDialog dialog(&printer);
  dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies);
  // These are object names inside Qt's own print dialog, so the test depends on the Qt build
  // providing them. 100 is the general number, which the dialog itself also gets.
  const std::pair<const char*, int> named[] = {
      {"printers", 101},         {"properties", 102}, {"printAll", 103}, {"pagesLineEdit", 103},
      {"pagesRadioButton", 103}, {"from", 103},       {"copies", 104},   {"collate", 105},
      {"pageSetCombo", 106},     {"colorMode", 100},  {"reverse", 100},  {"filename", 100}};
  for (const auto& [name, number] : named) {
    SCOPED_TRACE(name);
    auto* w = dialog.findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(fr::PrintDialogHelpContext(w), number);
    // The parts inside a control (a spin box's edit) count as the control.
    for (QWidget* inner : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (number != 100) {
        EXPECT_EQ(fr::PrintDialogHelpContext(inner), number);
      }
  }
  auto* box = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(box, nullptr);
  for (QAbstractButton* b : box->buttons()) {
    const auto role = box->buttonRole(b);
    if (role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::RejectRole) {
      EXPECT_EQ(fr::PrintDialogHelpContext(b), 107);
    }
  }
  EXPECT_EQ(fr::PrintDialogHelpContext(&dialog), 100);
}

}  // namespace
