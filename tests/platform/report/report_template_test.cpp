// Reading report templates: the print template as stored, the defaults of
// the format and the errors of a broken file.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "frclass.h"
#include "frtemplate.h"

#include "files.h"

namespace {

// Searches the list in order and returns the first memo with that name, or null when none has it.
// The pointer leads into the caller's list, so it holds only while that list lives and is not
// changed.
const fr::MemoView* FindMemo(const QList<fr::MemoView>& memos, const QString& name) {
  for (const fr::MemoView& m : memos)
    if (m.name == name) return &m;
  return nullptr;
}

TEST(PrintTemplate, PageIsLetterPortraitWithItsMargins) {
  const fr::ReportTemplate t = fr::LoadTemplate(QStringLiteral(":/reports/print.qvr"));
  // Sizes are in the template's own units. Other tests here lean on the same page: 779 by 1008 is
  // also the size that the PAGE macro writes.
  EXPECT_EQ(t.size, QSizeF(779, 1008));
  // QMarginsF takes left, top, right, bottom, so 47 is the right margin. It puts the right edge of
  // the print area at 779 - 47 = 732, which is where Memo5 ends (92 + 640).
  EXPECT_EQ(t.margins, QMarginsF(91, 91, 47, 91));
}

TEST(PrintTemplate, TextObjectsStandWhereTheTemplatePutsThem) {
  const fr::ReportTemplate t = fr::LoadTemplate(QStringLiteral(":/reports/print.qvr"));
  // One row holds what differs from object to object. Settings that all eight objects share are
  // checked as constants at the end of the loop, so an object with a setting of its own needs a
  // new column here.
  struct Row {
    const char* name;
    QRectF box;
    const char* text;
    const char* family;
    int points;
    bool bold;
    fr::HAlign align;
    // True for the two Courier New rows and false for the Arial ones.
    bool ansi;
  };
  // The boxes are in page coordinates, also for objects inside a band: Memo42 stands at y 896 and
  // ends at 914, the lower edge of the footer band (872 + 42), rather than at an offset from the
  // band's top.
  const Row rows[] = {
      {"Memo1", {92, 96, 632, 30}, "[Data]", "Arial", 18, false, fr::HAlign::Left, false},
      {"Memo4", {92, 144, 210, 20}, "Quellor Velsa", "Arial", 12, true, fr::HAlign::Left, false},
      {"Memo3", {596, 144, 48, 20}, "Total:", "Arial", 12, true, fr::HAlign::Right, false},
      {"Memo12", {644, 144, 80, 20}, "[Total]", "Courier New", 14, false, fr::HAlign::Left, true},
      {"Memo5", {92, 172, 640, 128}, "[Velsa]", "Courier New", 14, false, fr::HAlign::Left, true},
      {"Memo44", {92, 303, 54, 20}, "Notes:", "Arial", 12, true, fr::HAlign::Left, false},
      {"Memo42", {96, 896, 164, 18}, "Printed:  [DATE] [TIME]", "Arial", 8, false, fr::HAlign::Left, false},
      {"Memo43", {284, 896, 440, 18}, "[nameftr]", "Arial", 8, false, fr::HAlign::Right, false},
  };
  // The names in the table are all different and the page's own list holds six memos, so at least
  // two of the eight rows must be found in the band.
  ASSERT_EQ(t.memos.size(), 6);
  // This has to stop the test on a mismatch, because the loop reads bands[0] without a further
  // check.
  ASSERT_EQ(t.bands.size(), 1);
  for (const Row& r : rows) {
    // Adds the object's name to each failure inside the loop; the checks themselves would show
    // only the values.
    SCOPED_TRACE(r.name);
    const fr::MemoView* m = FindMemo(t.memos, QLatin1String(r.name));
    // The table does not say where an object lives: the page's list is tried first, then the
    // footer band's. The pointer stays good because t outlives the loop.
    if (!m) m = FindMemo(t.bands[0].memos, QLatin1String(r.name));
    // Ends the whole test when neither list has the name, since the checks below read through the
    // pointer.
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->box, r.box);
    // The text is compared as stored, with the bracketed names not yet replaced and both blanks
    // after "Printed:" kept.
    EXPECT_EQ(m->text, QLatin1String(r.text));
    EXPECT_EQ(m->font.family, QLatin1String(r.family));
    EXPECT_EQ(m->font.pointSize, r.points);
    EXPECT_EQ(m->font.bold, r.bold);
    EXPECT_FALSE(m->font.italic);
    EXPECT_EQ(m->font.ansiCharset, r.ansi);
    EXPECT_EQ(m->align, r.align);
    EXPECT_EQ(m->color, QColor(Qt::black));
    EXPECT_EQ(m->gapX, 2);
    EXPECT_EQ(m->gapY, 1);
    EXPECT_EQ(m->lineSpacing, 2);
    EXPECT_TRUE(m->wordWrap);
  }
}

TEST(PrintTemplate, RulesAreBlackThenGreyTwoUnitsThick) {
  const fr::ReportTemplate t = fr::LoadTemplate(QStringLiteral(":/reports/print.qvr"));
  // One black rule, one short grey rule and thirteen full-width grey ones. The fixed indexes below
  // depend on this count, so a mismatch ends the test here.
  ASSERT_EQ(t.lines.size(), 15);
  EXPECT_EQ(t.lines[0].name, QStringLiteral("Line1"));
  EXPECT_EQ(t.lines[0].box, QRectF(92, 134, 636, 0));
  EXPECT_EQ(t.lines[0].color, QColor(0, 0, 0));
  EXPECT_EQ(t.lines[1].name, QStringLiteral("Line2"));
  EXPECT_EQ(t.lines[1].box, QRectF(148, 316, 580, 0));
  // The order is that of the loaded list, not of the numbers in the names: Line15 comes first and
  // Line11 last.
  const char* notes[] = {"Line15", "Line3",  "Line4",  "Line5",  "Line6",  "Line7", "Line8",
                         "Line9",  "Line10", "Line12", "Line13", "Line14", "Line11"};
  for (int i = 0; i < 13; ++i) {
    SCOPED_TRACE(notes[i]);
    EXPECT_EQ(t.lines[i + 2].name, QLatin1String(notes[i]));
    // The rules stand 40 units apart, from y 356 for i = 0 to y 836 for i = 12, which is still
    // above the footer band at 872. The offset of 2 skips Line1 and Line2.
    EXPECT_EQ(t.lines[i + 2].box, QRectF(92, 356 + 40 * i, 636, 0));
  }
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(t.lines[i].width, 2);
    // Long and short rules end at the same place: 92 + 636 and 148 + 580 both make 728.
    EXPECT_EQ(t.lines[i].box.right(), 728);
    if (i > 0) {
      EXPECT_EQ(t.lines[i].color, QColor(128, 128, 128));
    }
  }
}

TEST(PrintTemplate, FooterBandAndDictionary) {
  const fr::ReportTemplate t = fr::LoadTemplate(QStringLiteral(":/reports/print.qvr"));
  ASSERT_EQ(t.bands.size(), 1);
  EXPECT_EQ(t.bands[0].name, QStringLiteral("PageFooter1"));
  // The band spans the full page width, margins included, and ends at 914, just above the bottom
  // margin, which begins at 1008 - 91 = 917.
  EXPECT_EQ(t.bands[0].box, QRectF(0, 872, 779, 42));
  ASSERT_EQ(t.dictionary.size(), 5);
  EXPECT_TRUE(t.dictionary[0].category);
  // The blank before the name is part of it, so a reader that trimmed names would fail here.
  EXPECT_EQ(t.dictionary[0].name, QStringLiteral(" Category1"));
  const char* names[] = {"Data", "nameftr", "Velsa", "Total"};
  // The four variables follow the category entry, hence the index i + 1.
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(t.dictionary[i + 1].category);
    EXPECT_EQ(t.dictionary[i + 1].name, QLatin1String(names[i]));
    // Only Total carries a value, the text "0". For the others an empty string is expected; Qt
    // compares a null and an empty string as equal, so the two are not told apart here.
    EXPECT_EQ(t.dictionary[i + 1].value, i == 3 ? QStringLiteral("0") : QString());
  }
}

TEST(TemplateFormat, LeftOutSettingsTakeTheirDefaults) {
  // Gives each object just its type, name and box, and the memo its text. Margins, font,
  // alignment, colours, gaps, line width and dictionary are all left out, so the values checked
  // below come from the reader.
  const fr::ReportTemplate t = fr::ParseTemplate(R"({
    "format": "quellor-report", "version": 1,
    "page": { "width": 100, "height": 200, "objects": [
      { "type": "memo", "name": "M", "x": 1, "y": 2, "width": 3, "height": 4, "text": ["a", "b"] },
      { "type": "line", "name": "L", "x": 5, "y": 6, "width": 7, "height": 0 } ] } })");
  // A page without margins gets zero on all four sides.
  EXPECT_EQ(t.margins, QMarginsF());
  ASSERT_EQ(t.memos.size(), 1);
  const fr::MemoView& m = t.memos[0];
  EXPECT_EQ(m.text, QStringLiteral("a\r\nb"));  // template lines joined by CR LF
  EXPECT_EQ(m.font.family, QStringLiteral("Arial"));
  EXPECT_EQ(m.align, fr::HAlign::Left);
  EXPECT_EQ(m.color, QColor(Qt::black));
  EXPECT_EQ(m.gapX, 2);
  EXPECT_EQ(m.gapY, 1);
  EXPECT_EQ(m.lineSpacing, 2);
  EXPECT_TRUE(m.wordWrap);
  ASSERT_EQ(t.lines.size(), 1);
  EXPECT_EQ(t.lines[0].color, QColor(Qt::black));
  EXPECT_EQ(t.lines[0].width, 2);
  EXPECT_TRUE(t.dictionary.isEmpty());
}

// One faulty template and the error expected for it. The label also becomes the last part of the
// test's name, so it must be unique and made of letters and digits.
struct Broken {
  const char* what;
  const char* json;
  const char* message;  // a part of the error's text
};

// GoogleTest finds this through the type's namespace and prints the label in place of the raw
// bytes of the struct.
void PrintTo(const Broken& b, std::ostream* os) { *os << b.what; }

class BrokenTemplate : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenTemplate, IsRefusedWithAReason) {
  try {
    fr::ParseTemplate(GetParam().json);
    // FAIL records the failure and returns from the test, so the handler below does not take it
    // for the expected error. An exception of another type leaves the test and is reported as a
    // failure too.
    FAIL() << "accepted";
  } catch (const fr::TemplateError& e) {
    // Looks for a part of the message, so the wording around it may change. The parts that name
    // the setting and the object show that the refusal came from the intended value.
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// Ends with a comma, so another member has to follow it inside the braces.
#define HEAD R"("format": "quellor-report", "version": 1, )"
// Joins neighbouring string literals at compile time, so the argument must be a literal too, not a
// variable. It takes the objects without their square brackets, and several may be given with
// commas inside the literal.
#define PAGE(objs) "{" HEAD R"("page": { "width": 779, "height": 1008, "objects": [)" objs "] } }"
// The numbers are passed as strings so that spellings such as 3e10 or 1e300 reach the parser
// exactly as written.
#define MEMO_AT(x, y, w, h) \
  R"({"type": "memo", "name": "M", "x": )" x R"(, "y": )" y R"(, "width": )" w R"(, "height": )" h "}"
// The box lies well within the 779 by 1008 page, which leaves the font size as the one value that
// can be refused.
#define MEMO_FONT(size) \
  R"({"type": "memo", "name": "M", "x": 20, "y": 28, "width": 444, "height": 22, "font": {"size": )" size "}}"

// Each case should hold a single fault, or another check could answer first. The limits are tight:
// x 780 is refused on a page 779 wide, and height 1009 on one 1008 high. A font size of 1000.5 is
// refused too, so the range must be tested before any cut to a whole number. Objects inside a band
// are held to the same limits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTemplate,
    ::testing::Values(
        Broken{"NotJson", "{ nope", "not a report template"},
        Broken{"OtherFormat", R"({"format": "x", "version": 1, "page": {}})", "\"format\""},
        Broken{"NewerVersion", R"({"format": "quellor-report", "version": 2})", "version"},
        Broken{"NoPage", "{" HEAD R"("dictionary": []})", "no \"page\""},
        Broken{"NoPageSize", "{" HEAD R"("page": {"width": 10}})", "\"height\""},
        Broken{"UnknownObject", PAGE(R"({"type": "picture", "name": "P"})"), "unknown object type"},
        Broken{"MissingPosition", PAGE(R"({"type": "memo", "name": "M", "y": 1, "width": 1, "height": 1})"),
               "object \"M\" has no \"x\""},
        Broken{"TextNumber",
               PAGE(R"({"type": "memo", "name": "M", "x": "1", "y": 1, "width": 1, "height": 1})"),
               "not a number"},
        Broken{
            "BadColour",
            PAGE(
                R"({"type": "line", "name": "L", "x": 1, "y": 1, "width": 1, "height": 0, "color": "mauvish"})"),
            "not a colour"},
        Broken{"BadAlign", PAGE(R"({"type": "memo", "name": "M", "x": 1, "y": 1, "width": 1, "height": 1,
                                    "align": "justify"})"),
               "unknown alignment"},
        Broken{"BandInBand", PAGE(R"({"type": "band", "band": "pageFooter", "name": "B", "x": 0, "y": 0,
                                      "width": 1, "height": 1, "objects": [
                                      {"type": "band", "band": "pageFooter", "name": "C", "x": 0, "y": 0,
                                       "width": 1, "height": 1}]})"),
               "cannot lie inside a band"},
        Broken{"UnknownBand", PAGE(R"({"type": "band", "band": "masterData", "name": "B", "x": 0, "y": 0,
                                       "width": 1, "height": 1})"),
               "unknown band kind"},
        Broken{"NamelessVariable",
               "{" HEAD R"("page": {"width": 1, "height": 1}, "dictionary": [{"value": "1"}]})",
               "no \"name\""},
        // Numbers that no page holds: each would overflow a whole number or
        // ask for gigabytes of rows or pixels.
        Broken{"FontOfTenBillionPoints", PAGE(MEMO_FONT("1e10")), "font size of object \"M\""},
        Broken{"FontBeyondAThousandPoints", PAGE(MEMO_FONT("1000.5")), "font size of object \"M\""},
        Broken{"FontBelowOnePoint", PAGE(MEMO_FONT("0.5")), "font size of object \"M\""},
        Broken{"FontOfNoSize", PAGE(MEMO_FONT("0")), "font size of object \"M\""},
        Broken{"NegativeFont", PAGE(MEMO_FONT("-14")), "font size of object \"M\""},
        Broken{"PositionFarBelowThePage", PAGE(MEMO_AT("20", "3e10", "444", "22")),
               "\"y\" of object \"M\" lies outside"},
        Broken{"PositionRightOfThePage", PAGE(MEMO_AT("780", "28", "1", "22")),
               "\"x\" of object \"M\" lies outside"},
        Broken{"PositionLeftOfThePage", PAGE(MEMO_AT("-1", "28", "444", "22")),
               "\"x\" of object \"M\" lies outside"},
        Broken{"PositionAboveThePage", PAGE(MEMO_AT("20", "-3e10", "444", "22")),
               "\"y\" of object \"M\" lies outside"},
        Broken{"WiderThanThePage", PAGE(MEMO_AT("0", "0", "1e300", "22")),
               "\"width\" of object \"M\" lies outside"},
        Broken{"TallerThanThePage", PAGE(MEMO_AT("0", "0", "10", "1009")),
               "\"height\" of object \"M\" lies outside"},
        Broken{"NegativeWidth", PAGE(MEMO_AT("100", "0", "-50", "22")),
               "\"width\" of object \"M\" lies outside"},
        Broken{
            "InnerGapBeyondThePage",
            PAGE(R"({"type": "memo", "name": "M", "x": 1, "y": 1, "width": 1, "height": 1, "gapY": 3e10})"),
            "\"gapY\" of object \"M\" lies outside"},
        Broken{
            "LineSpacingBeyondThePage",
            PAGE(
                R"({"type": "memo", "name": "M", "x": 1, "y": 1, "width": 1, "height": 1, "lineSpacing": 1e10})"),
            "\"lineSpacing\" of object \"M\" lies outside"},
        Broken{"NegativeSideGap",
               PAGE(R"({"type": "memo", "name": "M", "x": 1, "y": 1, "width": 1, "height": 1, "gapX": -2})"),
               "\"gapX\" of object \"M\" lies outside"},
        Broken{"RuleBelowThePage",
               PAGE(R"({"type": "line", "name": "L", "x": 92, "y": 2e9, "width": 636, "height": 0})"),
               "\"y\" of object \"L\" lies outside"},
        Broken{
            "RuleThickerThanThePage",
            PAGE(
                R"({"type": "line", "name": "L", "x": 1, "y": 1, "width": 1, "height": 0, "lineWidth": 1e10})"),
            "\"lineWidth\" of object \"L\" lies outside"},
        Broken{"BandBelowThePage",
               PAGE(R"({"type": "band", "band": "pageFooter", "name": "B", "x": 0, "y": 5e9,
                                            "width": 779, "height": 42})"),
               "\"y\" of object \"B\" lies outside"},
        Broken{"ObjectInABandBelowThePage",
               PAGE(R"({"type": "band", "band": "pageFooter", "name": "B", "x": 0, "y": 872, "width": 779,
                        "height": 42, "objects": [)" MEMO_AT("96", "1e12", "164", "18") "]}"),
               "\"y\" of object \"M\" lies outside"},
        Broken{"PageOfAMileASide", "{" HEAD R"("page": {"width": 5806000, "height": 1008}})",
               "larger than 100 inches"},
        Broken{"PageTenBillionUnitsHigh", "{" HEAD R"("page": {"width": 779, "height": 1e10}})",
               "larger than 100 inches"},
        Broken{"MarginBeyondThePage",
               "{" HEAD R"("page": {"width": 779, "height": 1008, "margins": {"left": 1, "top": 1, "right": 1,
                                                                              "bottom": 3e10}}})",
               "\"bottom\""}),
    [](const auto& info) { return std::string(info.param.what); });

// The counterpart of the refused cases: the limits themselves are allowed, at both ends. Each
// value is measured against the page on its own, not as a sum: the first memo begins at x 779 and
// is 779 wide, so it reaches to 1558 and is still taken.
TEST(TemplateFormat, TheLargestValuesThatFitThePageAreTaken) {
  const fr::ReportTemplate t = fr::ParseTemplate(PAGE(
      R"({"type": "memo", "name": "M", "x": 779, "y": 1008, "width": 779, "height": 1008, "gapX": 0,
          "gapY": 0, "lineSpacing": 0, "font": {"size": 1000}},
         {"type": "line", "name": "L", "x": 0, "y": 0, "width": 0, "height": 0, "lineWidth": 0},
         {"type": "memo", "name": "N", "x": 0, "y": 0, "width": 0, "height": 0, "font": {"size": 1}})"));
  ASSERT_EQ(t.memos.size(), 2);
  EXPECT_EQ(t.memos[0].box, QRectF(779, 1008, 779, 1008));
  EXPECT_EQ(t.memos[0].font.pointSize, 1000);
  EXPECT_EQ(t.memos[1].font.pointSize, 1);
  // A width of 0 that is written out stays 0 and is not replaced by the default of 2.
  EXPECT_EQ(t.lines[0].width, 0);
}

// A template file with a number no page holds is unreadable: the report has
// no template and prepares no page.
TEST(TemplateFormat, AReportRefusesAFileWithAnImpossibleNumber) {
  // Removes the folder and the file in it when the test ends, also when an ASSERT leaves early.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("huge.qvr"));
  // The same text as in the FontOfTenBillionPoints case, where ParseTemplate throws. Through the
  // report the fault must come back as a plain false, as an exception would fail this test.
  ASSERT_TRUE(qvtest::WriteFile(path, PAGE(MEMO_FONT("1e10"))));
  TfrReport report(QStringLiteral("frReport2"));
  report.ShowProgress = false;
  EXPECT_FALSE(report.LoadFromResource(path));
  // Preparing after a failed load must be refused by the return value as well, and leave the list
  // of prepared pages empty.
  EXPECT_FALSE(report.PrepareReport());
  EXPECT_TRUE(report.PreparedPages().isEmpty());
}

TEST(TemplateFormat, AMissingFileNamesItsPath) {
  try {
    // Unlike the report's own loading, this function throws when the file is not there, and the
    // message has to carry the path as it was given.
    fr::LoadTemplate(QStringLiteral(":/reports/none.qvr"));
    FAIL() << "accepted";
  } catch (const fr::TemplateError& e) {
    EXPECT_NE(std::string(e.what()).find(":/reports/none.qvr"), std::string::npos);
  }
}

}  // namespace
