// The RTF document that the export filter writes for prepared pages.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

#include "fr_e_rtf.h"
#include "rtf_support.h"

namespace {

using rtftest::ExportPage;
using rtftest::ExportPageFor;
using rtftest::Fixture;

QByteArray Rtf(const QList<fr::PreparedPage>& pages) {
  TfrRTFExport filter;
  filter.KillEmptyLines = false;
  filter.PageBreaks = false;
  return filter.Render(pages);
}

// ---- whole documents, byte for byte -------------------------------------

struct DocCase {
  const char* label;
  const char16_t* name;
  const char* fixture;
};

void PrintTo(const DocCase& c, std::ostream* os) { *os << c.label; }

class RtfDocument : public ::testing::TestWithParam<DocCase> {};

TEST_P(RtfDocument, MatchesExpectedFile) {
  const DocCase& c = GetParam();
  const QByteArray got = Rtf({ExportPageFor(QString::fromUtf16(c.name))});
  EXPECT_EQ(got, Fixture(c.fixture)) << got.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Names, RtfDocument,
                         ::testing::Values(
                             // One reading line at row 6.
                             DocCase{"abc", u"abc", "abc.rtf"},
                             // Three reading lines: rows 6, 7 and 8, the body ends with row 8.
                             DocCase{"wisdom", u"WISDOM", "wisdom.rtf"},
                             // Four reading lines: rows 6, 7, 8 and 10, row 9 empty.
                             DocCase{"four_lines", u"VJPC", "four_lines.rtf"},
                             // Brackets stay as typed; a backslash and braces are escaped.
                             DocCase{"escapes", u"[Total] a\\b{c}", "escapes.rtf"},
                             // É and € as their Windows-1252 bytes (the reading's ê too), Ł and a
                             // character beyond the first plane as Unicode escapes.
                             DocCase{"codepage", u"Év Łn €😀", "codepage.rtf"},
                             // No name, no reading: row 2 holds only the total and the body ends
                             // with the title's row.
                             DocCase{"empty_name", u"", "empty_name.rtf"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(RtfDocument, WithoutPagesHasAnEmptyBody) { EXPECT_EQ(Rtf({}), Fixture("empty_body.rtf")); }

TEST(RtfDocument, SameFilterGivesSameBytesTwice) {
  TfrRTFExport filter;
  filter.KillEmptyLines = false;
  const QList<fr::PreparedPage> pages{ExportPageFor(QStringLiteral("WISDOM"))};
  const QByteArray first = filter.Render(pages);
  EXPECT_EQ(filter.Render(pages), first);
}

TEST(RtfDocument, FontsAndColoursNumberedByFirstUseAcrossPages) {
  fr::PreparedPage second = ExportPage(QStringLiteral("x"), QStringLiteral("1"), QString());
  second.memos[0].font.family = QStringLiteral("Times New Roman");
  second.memos[0].color = QColor(255, 0, 0);
  // Page one knows Courier New and Arial, page two adds Times New Roman.
  const QByteArray doc = Rtf({ExportPageFor(QStringLiteral("abc")), second});
  EXPECT_TRUE(doc.contains("{\\fonttbl{\\f0 Courier New}{\\f1 Arial}{\\f2 Times New Roman}}\r\n"));
  EXPECT_TRUE(doc.contains("{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n"));
  EXPECT_TRUE(doc.contains("\\pard\\tx338\\tx7662{\\tab\\f2\\fs28\\cf2 x\\tab\\f0\\cf1 Total: 1\\par}"));
  // No page break between the pages.
  EXPECT_FALSE(doc.contains("\\page"));
}

// ---- the rows -------------------------------------------------------------

TEST(RtfRows, RowIsYOver14HalvesToEven) {
  const struct {
    double y;
    int row;
  } cases[] = {{0, 0},  {6.9, 0}, {7, 0},  {21, 2}, {29, 2},  {35, 2},   {49, 4},
               {59, 4}, {63, 4},  {77, 6}, {98, 7}, {119, 8}, {140, 10}, {7.01, 1}};
  for (const auto& c : cases) EXPECT_EQ(fr::RowOf(c.y, 1.0), c.row) << "y " << c.y;
}

TEST(RtfRows, TabStopIsXOver13Times20Rounded) {
  const struct {
    double x;
    int twips;
  } cases[] = {{20, 308}, {22, 338}, {498, 7662}, {0, 0}, {13, 200}, {0.0325, 1}, {0.0324, 0}};
  for (const auto& c : cases) EXPECT_EQ(fr::TabOf(c.x, 1.0), c.twips) << "x " << c.x;
}

TEST(RtfRows, LaterLineOfARowCarriesOnlyWhatChanged) {
  fr::PreparedPage p;
  auto memo = [](double x, const QString& family, int points, bool bold, bool italic, QColor colour,
                 const QString& text) {
    fr::MemoView m = rtftest::Memo(QStringLiteral("m"), x, 0, 100, 20, text, family, points, bold);
    m.font.italic = italic;
    m.color = colour;
    return m;
  };
  // Taken in the order of their left edges, not of the page's list.
  p.memos << memo(300, QStringLiteral("Arial"), 12, false, false, Qt::black, QStringLiteral("d"))
          << memo(0, QStringLiteral("Arial"), 12, true, true, Qt::black, QStringLiteral("a"))
          << memo(100, QStringLiteral("Arial"), 12, true, true, Qt::black, QStringLiteral("b"))
          << memo(200, QStringLiteral("Courier New"), 14, false, true, QColor(0, 0, 255),
                  QStringLiteral("c"));
  const QByteArray doc = Rtf({p});
  EXPECT_TRUE(
      doc.contains("\\pard\\tx31\\tx1569\\tx3108\\tx4646{"  // x + 2 for the left gap
                   "\\tab\\f0\\fs24\\b\\i\\cf1 a"
                   "\\tab b"
                   "\\tab\\f1\\fs28\\b0\\cf2 c"
                   "\\tab\\f0\\fs24\\i0\\cf1 d\\par}"))
      << doc.toStdString();
}

TEST(RtfRows, EmptyRowsLeftOutWhenKillEmptyLines) {
  TfrRTFExport filter;
  filter.KillEmptyLines = true;
  const QByteArray doc = filter.Render({ExportPageFor(QStringLiteral("abc"))});
  EXPECT_FALSE(doc.contains("{\\pard \\par}"));
  EXPECT_TRUE(doc.contains("}\r\n\\pard\\tx338"));
}

TEST(RtfRows, LinesOfOneObjectStepByFontHeightPlusSpacing) {
  // Arial 12 points: 16 pixels plus 2, so lines at 1, 19, 37, 55 lie on rows
  // 0, 1, 3 and 4 (2.64 rounds to 3, 3.93 to 4).
  fr::PreparedPage p;
  p.memos << rtftest::Memo(QStringLiteral("m"), 0, 0, 300, 100, QStringLiteral("a\r\nb\nc\r\rd"),
                           QStringLiteral("Arial"), 12);
  TfrRTFExport filter;
  const QList<fr::TextRow> rows = filter.PageRows(p);
  ASSERT_EQ(rows.size(), 4);
  const int want[] = {0, 1, 3, 4};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[i].row, want[i]);
  EXPECT_EQ(rows[3].lines[0].text, QStringLiteral("d"));
}

TEST(RtfRows, RightAlignedLineStartsAtItsTextsLeftEdge) {
  fr::PreparedPage p;
  fr::MemoView m = rtftest::Memo(QStringLiteral("m"), 100, 0, 200, 20, QStringLiteral("Total:"),
                                 QStringLiteral("Courier New"), 14);
  m.align = fr::HAlign::Right;
  p.memos << m;
  TfrRTFExport filter;
  const QList<fr::TextRow> rows = filter.PageRows(p);
  ASSERT_EQ(rows.size(), 1);
  // Six characters of 11 pixels, flush with the right gap at 298.
  EXPECT_DOUBLE_EQ(rows[0].lines[0].x, 298 - 66);
}

// ---- word wrap as the export measures it ------------------------------------

TEST(RtfWrap, FortyCharacterNameStaysOnOneLine) {
  for (const QString& name : {QString(40, QLatin1Char('W')), QString(40, QLatin1Char('i')),
                              QStringLiteral("Hubert Hieronymus Whitlock-Quayle Jr. hi")}) {
    fr::PreparedPage p = ExportPage(name, QStringLiteral("0"), QString());
    EXPECT_EQ(fr::WrapLines(p.memos[0]), QStringList{name});
  }
}

TEST(RtfWrap, LongTextBreaksAtLastBlankThatFitsAndCutsLongWords) {
  // 16 characters of 11 pixels fit the 176 pixels of the total's box.
  fr::PreparedPage p = ExportPage(QString(), QString(), QString());
  fr::MemoView m = p.memos[1];
  m.text = QStringLiteral("aaaa bbbb cccc dddd eeee");
  EXPECT_EQ(fr::WrapLines(m), (QStringList{"aaaa bbbb cccc", "dddd eeee"}));
  m.text = QString(20, QLatin1Char('x'));
  EXPECT_EQ(fr::WrapLines(m), (QStringList{QString(16, QLatin1Char('x')), QString(4, QLatin1Char('x'))}));
}

TEST(RtfWrap, EveryMeaningTextFitsTheReadingBox) {
  const fr::PreparedPage p = ExportPage(QString(), QString(), QString());
  for (const calc::Meaning& m : calc::MeaningTable()) {
    fr::MemoView memo = p.memos[3];
    memo.text = QString::fromUtf16(m.text);
    EXPECT_EQ(fr::WrapLines(memo).size(), 1) << memo.text.toStdString();
  }
}

// ---- a name that wraps ------------------------------------------------------

struct WrappedCase {
  const char* label;
  QString name;
  const char* fixture;
};

void PrintTo(const WrappedCase& c, std::ostream* os) { *os << c.label; }

class RtfWrappedName : public ::testing::TestWithParam<WrappedCase> {};

// A name of characters beyond the code page is wider than 40 Courier New
// characters and takes two lines: the second one gets rows of its own, and
// the title and the reading move down below it.
TEST_P(RtfWrappedName, KeepsEveryObjectInItsOwnRows) {
  const fr::PreparedPage page = ExportPageFor(GetParam().name);
  ASSERT_EQ(fr::WrapLines(page.memos[0]).size(), 2) << "the name needs two lines";
  const QByteArray got = Rtf({page});
  EXPECT_EQ(got, Fixture(GetParam().fixture)) << got.toStdString();
  EXPECT_TRUE(got.contains("\r\n\\pard\\tx308{\\tab\\f1\\fs24\\b\\cf1 Quellor Velsa\\par}\r\n"));
  // The name's second line stands alone on its row.
  TfrRTFExport filter;
  for (const fr::TextRow& row : filter.PageRows(page)) {
    if (row.row != 2) {
      EXPECT_EQ(row.lines.size(), 1) << "row " << row.row;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, RtfWrappedName,
    ::testing::Values(WrappedCase{"FortyBeyondTheCodePage", QString(40, QChar(0x738B)), "wrapped_name.rtf"},
                      WrappedCase{"WithAReading", QStringLiteral("abc") + QString(37, QChar(0x738B)),
                                  "wrapped_name_reading.rtf"}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- tables ---------------------------------------------------------------

TEST(RtfTables, EntryThatWouldReach255StartsANewLine) {
  // "{\fonttbl" is 9 characters; each entry "{\fN " + 20 letters + "}" is 26
  // (27 from font 10 on). Nine entries bring the line to 243; the tenth would
  // make 270, so it begins the second line.
  fr::PreparedPage p;
  for (int i = 0; i < 12; ++i) {
    const QString family = QString(20, QChar(u'A' + i));
    p.memos << rtftest::Memo(QStringLiteral("m"), 0, 20.0 * i, 300, 20, QStringLiteral("t"), family, 10);
  }
  const QList<QByteArray> lines = Rtf({p}).split('\n');
  ASSERT_GE(lines.size(), 5);
  EXPECT_EQ(lines[2].size(), 9 + 9 * 26 + 1);  // with its CR
  EXPECT_TRUE(lines[2].endsWith("{\\f8 " + QByteArray(20, 'I') + "}\r"));
  EXPECT_EQ(lines[3], "{\\f9 " + QByteArray(20, 'J') + "}{\\f10 " + QByteArray(20, 'K') + "}{\\f11 " +
                          QByteArray(20, 'L') + "}}\r");
  for (const QByteArray& l : lines) EXPECT_LT(l.size() - 1, 255);
}

TEST(RtfTables, ColourEntriesBreakLikeFonts) {
  // "{\colortbl;" is 11 characters; "\red255\green255\blue255;" 25 each.
  fr::PreparedPage p;
  for (int i = 0; i < 11; ++i) {
    fr::MemoView m = rtftest::Memo(QStringLiteral("m"), 0, 20.0 * i, 300, 20, QStringLiteral("t"),
                                   QStringLiteral("Arial"), 10);
    m.color = QColor(100 + i, 255, 255);
    p.memos << m;
  }
  const QList<QByteArray> lines = Rtf({p}).split('\n');
  // Ten entries give 261 characters, too many: nine on the first line.
  EXPECT_EQ(lines[3].size(), 11 + 9 * 25 + 1);
  EXPECT_TRUE(lines[4].startsWith("\\red109\\green255\\blue255;\\red110"));
  EXPECT_TRUE(lines[4].endsWith(";}\r"));
}

// ---- text bytes -------------------------------------------------------------

TEST(RtfText, Windows1252HighRowMapsBothWays) {
  const char16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                             0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                             0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                             0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  for (int i = 0; i < 32; ++i) {
    if (high[i]) {
      EXPECT_EQ(fr::Win1252Byte(high[i]), 0x80 + i);
    }
    // The C1 controls are not in the code page.
    EXPECT_EQ(fr::Win1252Byte(char16_t(0x80 + i)), -1) << std::hex << 0x80 + i;
  }
  for (int c = 0xA0; c <= 0xFF; ++c) EXPECT_EQ(fr::Win1252Byte(char16_t(c)), c);
  EXPECT_EQ(fr::Win1252Byte(u'A'), 'A');
  EXPECT_EQ(fr::Win1252Byte(u'\u0100'), -1);
}

TEST(RtfText, EscapesAndEncoding) {
  const struct {
    const char16_t* text;
    QByteArray bytes;
  } cases[] = {
      {u"plain [Data]", "plain [Data]"},
      {u"\\{}", "\\\\\\{\\}"},
      {u"ë€Ÿ", "\xEB\x80\x9F"},
      {u"Ł", "\\u321?"},
      {u"Ω1", "\\u937?1"},    // a digit after the escape stays itself
      {u"\uFFFD", "\\u-3?"},  // above 0x7FFF: negative
      {u"\u8000", "\\u-32768?"},
      {u"😀", "\\u-10179?\\u-8704?"},  // U+1F600 as its surrogate pair
      {u"\u0081", "\\u129?"},
  };
  for (const auto& c : cases) {
    QByteArray out;
    fr::AppendRtfText(out, QStringView(c.text));
    EXPECT_EQ(out, c.bytes) << QString::fromUtf16(c.text).toStdString();
  }
}

}  // namespace
