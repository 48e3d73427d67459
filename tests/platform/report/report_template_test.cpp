// Reading report templates: the print template as stored, the defaults of
// the format and the errors of a broken file.
#include <gtest/gtest.h>

#include <QFile>

#include "frtemplate.h"

namespace {

const fr::MemoView* FindMemo(const QList<fr::MemoView>& memos, const QString& name) {
  for (const fr::MemoView& m : memos)
    if (m.name == name) return &m;
  return nullptr;
}

TEST(PrintTemplate, PageIsLetterPortraitWithItsMargins) {
  const fr::ReportTemplate t = fr::LoadTemplate(QStringLiteral(":/reports/print.qvr"));
  EXPECT_EQ(t.paper, QStringLiteral("Letter"));
  EXPECT_FALSE(t.landscape);
  EXPECT_EQ(t.size, QSizeF(779, 1008));
  EXPECT_EQ(t.margins, QMarginsF(91, 91, 47, 91));
}

TEST(PrintTemplate, TextObjectsStandWhereTheTemplatePutsThem) {
  const fr::ReportTemplate t = fr::LoadTemplate(QStringLiteral(":/reports/print.qvr"));
  struct Row {
    const char* name;
    QRectF box;
    const char* text;
    const char* family;
    int points;
    bool bold;
    fr::HAlign align;
    bool ansi;
  };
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
  ASSERT_EQ(t.memos.size(), 6);
  ASSERT_EQ(t.bands.size(), 1);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const fr::MemoView* m = FindMemo(t.memos, QLatin1String(r.name));
    if (!m) m = FindMemo(t.bands[0].memos, QLatin1String(r.name));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->box, r.box);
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
  ASSERT_EQ(t.lines.size(), 15);
  EXPECT_EQ(t.lines[0].name, QStringLiteral("Line1"));
  EXPECT_EQ(t.lines[0].box, QRectF(92, 134, 636, 0));
  EXPECT_EQ(t.lines[0].color, QColor(0, 0, 0));
  EXPECT_EQ(t.lines[1].name, QStringLiteral("Line2"));
  EXPECT_EQ(t.lines[1].box, QRectF(148, 316, 580, 0));
  const char* notes[] = {"Line15", "Line3", "Line4", "Line5", "Line6", "Line7", "Line8",
                         "Line9", "Line10", "Line12", "Line13", "Line14", "Line11"};
  for (int i = 0; i < 13; ++i) {
    SCOPED_TRACE(notes[i]);
    EXPECT_EQ(t.lines[i + 2].name, QLatin1String(notes[i]));
    EXPECT_EQ(t.lines[i + 2].box, QRectF(92, 356 + 40 * i, 636, 0));
  }
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(t.lines[i].width, 2);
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
  EXPECT_EQ(t.bands[0].kind, fr::BandKind::PageFooter);
  EXPECT_EQ(t.bands[0].box, QRectF(0, 872, 779, 42));
  ASSERT_EQ(t.dictionary.size(), 5);
  EXPECT_TRUE(t.dictionary[0].category);
  EXPECT_EQ(t.dictionary[0].name, QStringLiteral(" Category1"));
  const char* names[] = {"Data", "nameftr", "Velsa", "Total"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(t.dictionary[i + 1].category);
    EXPECT_EQ(t.dictionary[i + 1].name, QLatin1String(names[i]));
    EXPECT_EQ(t.dictionary[i + 1].value, i == 3 ? QStringLiteral("0") : QString());
  }
}

TEST(TemplateFormat, LeftOutSettingsTakeTheirDefaults) {
  const fr::ReportTemplate t = fr::ParseTemplate(R"({
    "format": "quellor-report", "version": 1,
    "page": { "width": 100, "height": 200, "objects": [
      { "type": "memo", "name": "M", "x": 1, "y": 2, "width": 3, "height": 4, "text": ["a", "b"] },
      { "type": "line", "name": "L", "x": 5, "y": 6, "width": 7, "height": 0 } ] } })");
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

struct Broken {
  const char* what;
  const char* json;
  const char* message;  // a part of the error's text
};

void PrintTo(const Broken& c, std::ostream* os) { *os << c.what; }

class BrokenTemplate : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenTemplate, IsRefusedWithAReason) {
  try {
    fr::ParseTemplate(GetParam().json);
    FAIL() << "accepted";
  } catch (const fr::TemplateError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

#define HEAD R"("format": "quellor-report", "version": 1, )"
#define PAGE(objs) "{" HEAD R"("page": { "width": 779, "height": 1008, "objects": [)" objs "] } }"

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
        Broken{"TextNumber", PAGE(R"({"type": "memo", "name": "M", "x": "1", "y": 1, "width": 1, "height": 1})"),
               "not a number"},
        Broken{"BadColour",
               PAGE(R"({"type": "line", "name": "L", "x": 1, "y": 1, "width": 1, "height": 0, "color": "mauvish"})"),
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
        Broken{"NamelessVariable", "{" HEAD R"("page": {"width": 1, "height": 1}, "dictionary": [{"value": "1"}]})",
               "no \"name\""}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(TemplateFormat, AMissingFileNamesItsPath) {
  try {
    fr::LoadTemplate(QStringLiteral(":/reports/none.qvr"));
    FAIL() << "accepted";
  } catch (const fr::TemplateError& e) {
    EXPECT_NE(std::string(e.what()).find(":/reports/none.qvr"), std::string::npos);
  }
}

}  // namespace
