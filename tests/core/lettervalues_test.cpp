#include <gtest/gtest.h>

#include <QString>

#include "case_names.h"
#include "lettervalues.h"

namespace {

struct TotalCase {
  const char16_t* name;
  int total;
};

// googletest calls this to describe a failing case; without it the pointer and number would appear
// as raw bytes.
void PrintTo(const TotalCase& c, std::ostream* os) { *os << QString::fromUtf16(c.name).toStdString(); }

class LetterTotalTest : public ::testing::TestWithParam<TotalCase> {};

TEST_P(LetterTotalTest, GivesTheTotalOfTheLetters) {
  const TotalCase& c = GetParam();
  EXPECT_EQ(calc::LetterTotal(QString::fromUtf16(c.name)), c.total)
      << QString::fromUtf16(c.name).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Names, LetterTotalTest,
    ::testing::Values(
        TotalCase{u"", 0}, TotalCase{u"abc", 6}, TotalCase{u"ABC", 6},
        // The pairs, in either case, looking forward only.
        TotalCase{u"HU", 900}, TotalCase{u"hu", 900}, TotalCase{u"Hu", 900}, TotalCase{u"hU", 900},
        TotalCase{u"HI", 800}, TotalCase{u"hi", 800}, TotalCase{u"HUI", 909}, TotalCase{u"HIU", 1000},
        TotalCase{u"HUU", 1100}, TotalCase{u"HII", 809}, TotalCase{u"HHU", 908}, TotalCase{u"HHI", 808},
        TotalCase{u"HUHU", 1800}, TotalCase{u"HIHI", 1600}, TotalCase{u"H", 8}, TotalCase{u"H!", 8},
        TotalCase{u"!", 0}, TotalCase{u"UH", 208}, TotalCase{u"IH", 17}, TotalCase{u"H U", 208},
        TotalCase{u"hope", 123}, TotalCase{u"WISDOM", 1583}, TotalCase{u"ZZZ", 1500}, TotalCase{u"JJ", 1200},
        TotalCase{u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 5478}, TotalCase{u"abcdefghijklmnopqrstuvwxyz", 5478},
        TotalCase{u"123 45", 0},
        // Only the ASCII letters count: accented letters, the characters
        // right beside the letter ranges and other scripts count nothing.
        TotalCase{u"\u00e9", 0}, TotalCase{u"\u00c9", 0}, TotalCase{u"Jos\u00e9", 740}, TotalCase{u"@[`{", 0},
        TotalCase{u"azAZ", 1002}, TotalCase{u"H\u00dc", 8}, TotalCase{u"H\u0130", 8},
        TotalCase{u"\u0397U", 200}, TotalCase{u"\uff28\uff35", 0},  // full-width H and U
        TotalCase{u"H\u0301U", 208},                                // a combining mark keeps H and U apart
        TotalCase{u"\U0001F600hu", 900}, TotalCase{u"\u05d0\u05d1a", 1}, TotalCase{u"a\tb\nc\r", 6}),
    [](const auto& info) { return qvtest::CaseName(info.param.name); });

// W counts 1400, so forty give 56000; a pair brings at most 900 for two letters.
TEST(LetterTotal, FortyWIsTheLargestTotal) {
  EXPECT_EQ(calc::LetterTotal(QString(40, QLatin1Char('W'))), 56000);
}

TEST(LetterTotal, LeavesTheNameUnchanged) {
  const QString name = QStringLiteral("hUhI");
  const QString copy = name;
  EXPECT_EQ(calc::LetterTotal(name), 1700);
  EXPECT_EQ(name, copy);
}

// A thousand times 1 for a, plus 900 for the pair at the very end.
TEST(LetterTotal, LongNamesBeyondTheFieldLimitStillCount) {
  // The computation sets no limit of its own.
  EXPECT_EQ(calc::LetterTotal(QString(1000, QLatin1Char('a')) + QStringLiteral("hu")), 1900);
}

}  // namespace
