/*
 * Checks how a total becomes a reading of at most four lines, ordered from thousands down to
 * units. Chosen totals pin down which texts are picked and which parts are left out. The table
 * behind them is checked by the number and lengths of its texts and by lookups in the wrong group.
 * A final sweep puts the totals from 0 to 56000 through ReadingFor and tests the layout rules that
 * single cases can't cover.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <map>
#include <set>

#include "case_names.h"
#include "meanings.h"

namespace {

using calc::MeaningGroup;

const QString kCrLf = QStringLiteral("\r\n");

// The break goes between lines only, so an expected reading has none at its end.
QString Join(std::initializer_list<const char16_t*> lines) {
  QStringList l;
  for (auto* s : lines) l << QString::fromUtf16(s);
  return l.join(kCrLf);
}

struct ReadingCase {
  int total;
  QString reading;
};

void PrintTo(const ReadingCase& c, std::ostream* os) { *os << "total " << c.total; }

class ReadingTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ReadingTest, ComposesTheLinesOfTheTotal) {
  EXPECT_EQ(calc::ReadingFor(GetParam().total).toStdString(), GetParam().reading.toStdString())
      << "total " << GetParam().total;
}

// Shared by 999 and 1999, which read alike because 1999 gets no line for its thousand.
const char16_t* k999[] = {u" 900. War, combats, struggles.", u"  90. Blindness, error, affliction.",
                          u"   9. Imperfection, diminution, grief, pain, expectation."};

// A total with a text of its own gets that text alone: 1260 is one line, while 2260 splits into
// 200 and 60. The same holds for a part, as 1215 gives 1000 and 215, but 216 gives 200 and 16. The
// cases around 1390 guard a limit: 1389 still has the line for 1000, 1391 does not. From there
// only the last three digits are read, so 1583 gives 500, 80 and 3, and 2000 gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Totals, ReadingTest,
    ::testing::Values(
        ReadingCase{0, {}}, ReadingCase{1, Join({u"   1. Passion, ambition, design."})},
        ReadingCase{9, Join({u"   9. Imperfection, diminution, grief, pain, expectation."})},
        ReadingCase{10, Join({u"  10. Success, reason, future happiness."})},
        ReadingCase{19, Join({u"  19. Folly."})},
        ReadingCase{23, Join({u"  23. Ignorance of the doctrines of Christianity."})},
        ReadingCase{40, Join({u"  40. F\u00eates (festival), wedding."})},
        ReadingCase{51, Join({u"  50. Pardon, liberty.", u"   1. Passion, ambition, design."})},
        ReadingCase{95, Join({u"  90. Blindness, error, affliction.",
                              u"   5. The stars, happiness, graces, marriage."})},
        ReadingCase{100, Join({u" 100. Divine favour."})},
        ReadingCase{101, Join({u" 100. Divine favour.", u"   1. Passion, ambition, design."})},
        ReadingCase{110, Join({u" 100. Divine favour.", u"  10. Success, reason, future happiness."})},
        ReadingCase{111,
                    Join({u" 100. Divine favour.", u"  11. Faults, punishment, discord, prevarication."})},
        ReadingCase{150, Join({u" 100. Divine favour.", u"  50. Pardon, liberty."})},
        ReadingCase{215, Join({u" 215. Calamity."})},
        ReadingCase{216, Join({u" 200. Irresolution.", u"  16. Love, happiness, voluptuousness."})},
        ReadingCase{666, Join({u" 666. A malicious person, machinations, plots, enemies."})},
        ReadingCase{999, Join({k999[0], k999[1], k999[2]})}, ReadingCase{1000, Join({u"1000. Mercy."})},
        ReadingCase{1001, Join({u"1000. Mercy.", u"   1. Passion, ambition, design."})},
        ReadingCase{1095, Join({u"1095. Taciturnity (reticent in conversation)."})},
        ReadingCase{1100, Join({u"1000. Mercy.", u" 100. Divine favour."})},
        ReadingCase{1215, Join({u"1000. Mercy.", u" 215. Calamity."})},
        ReadingCase{1260, Join({u"1260. Torments."})},
        ReadingCase{1379, Join({u"1000. Mercy.", u" 300. Safety, belief, faith, philosophy.",
                                u"  70. Initiated, science, the graces.",
                                u"   9. Imperfection, diminution, grief, pain, expectation."})},
        ReadingCase{1389,
                    Join({u"1000. Mercy.", u" 300. Safety, belief, faith, philosophy.", u"  80. A cure.",
                          u"   9. Imperfection, diminution, grief, pain, expectation."})},
        ReadingCase{1390, Join({u"1390. Persecution."})},
        ReadingCase{1391,
                    Join({u" 300. Safety, belief, faith, philosophy.", u"  90. Blindness, error, affliction.",
                          u"   1. Passion, ambition, design."})},
        ReadingCase{1583, Join({u" 500. Holiness.", u"  80. A cure.",
                                u"   3. Religion, destiny, the soul, charms."})},
        ReadingCase{1999, Join({k999[0], k999[1], k999[2]})}, ReadingCase{2000, {}},
        ReadingCase{2095, Join({u"  90. Blindness, error, affliction.",
                                u"   5. The stars, happiness, graces, marriage."})},
        ReadingCase{2260, Join({u" 200. Irresolution.", u"  60. Widowhood."})},
        ReadingCase{5478, Join({u" 400. Long and wearisome voyage.", u"  70. Initiated, science, the graces.",
                                u"   8. Justice, preservation."})},
        ReadingCase{56000, {}}),
    [](const auto& info) { return qvtest::CaseName(info.param.total); });

TEST(MeaningTable, HoldsEveryTextWithItsLength) {
  // Group, number of texts and the sum of their lengths.
  std::map<MeaningGroup, std::pair<int, int>> seen;
  for (const calc::Meaning& m : calc::MeaningTable()) {
    const QString text = QString::fromUtf16(m.text);
    // A group met for the first time starts with both numbers at zero, and the references write
    // straight into the map.
    auto& [count, length] = seen[m.group];
    ++count;
    length += int(text.size());
    // The key right-aligned in four places, a full stop, a blank, a meaning
    // that ends in a full stop, and no line break.
    EXPECT_EQ(text.left(4).trimmed(), QString::number(m.key)) << text.toStdString();
    EXPECT_EQ(text.mid(4, 2), QStringLiteral(". ")) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QLatin1Char('.'))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')));
  }
  // The terms are the lengths of the single texts in key order, here 1000, 1095, 1260 and 1390. A
  // text that grows or shrinks needs its term changed too.
  EXPECT_EQ(seen[MeaningGroup::Thousands], std::make_pair(4, 12 + 45 + 15 + 18));
  EXPECT_EQ(seen[MeaningGroup::Hundreds].first, 17);
  EXPECT_EQ(seen[MeaningGroup::Hundreds].second,
            20 + 26 + 19 + 15 + 40 + 23 + 20 + 20 + 16 + 32 + 24 + 15 + 17 + 55 + 15 + 13 + 30);
  EXPECT_EQ(seen[MeaningGroup::Tens].first, 48);
  EXPECT_EQ(seen[MeaningGroup::Tens].second, 40 + 49 + 32 + 28 + 30 + 26 + 38 + 32 + 41 + 12 + 25 + 36 + 38 +
                                                 49 + 16 + 28 + 19 + 24 + 18 + 14 + 22 + 28 + 15 + 13 + 33 +
                                                 22 + 30 + 38 + 33 + 13 + 32 + 56 + 41 + 37 + 28 + 17 + 16 +
                                                 26 + 32 + 20 + 22 + 16 + 37 + 16 + 25 + 13 + 15 + 35);
  EXPECT_EQ(seen[MeaningGroup::Units], std::make_pair(9, 32 + 38 + 42 + 30 + 45 + 25 + 57 + 28 + 57));
  // This line carries its break, yet the reading of 1000 must end without one.
  EXPECT_EQ(calc::ThousandsFirstLine(), QStringView(u"1000. Mercy.\r\n"));
}

// A key that exists only in another group gives an empty text: 5 belongs to the units and 10 to
// the tens.
TEST(MeaningTable, LooksTextsUpWithinTheirGroupOnly) {
  EXPECT_TRUE(calc::MeaningText(MeaningGroup::Hundreds, 1000).isEmpty());
  EXPECT_TRUE(calc::MeaningText(MeaningGroup::Tens, 5).isEmpty());
  EXPECT_TRUE(calc::MeaningText(MeaningGroup::Units, 10).isEmpty());
  EXPECT_EQ(calc::MeaningText(MeaningGroup::Thousands, 1000), QStringView(u"1000. Mercy."));
}

// Properties that hold for every total a name can reach.
TEST(Reading, EveryTotalGivesAWellFormedReading) {
  std::set<QString> tensLines;
  for (int k : {50, 60, 70, 80, 90}) tensLines.insert(calc::MeaningText(MeaningGroup::Tens, k).toString());
  int longest = 0;
  for (int total = 0; total <= 56000; ++total) {
    const QString r = calc::ReadingFor(total);
    // 1000 has a text of its own, so round thousands are empty only from 2000 on.
    const bool shouldBeEmpty = total == 0 || (total >= 2000 && total % 1000 == 0);
    ASSERT_EQ(r.isEmpty(), shouldBeEmpty) << total;
    // Splitting an empty string gives one empty line, which the checks below would reject.
    if (r.isEmpty()) continue;
    ASSERT_FALSE(r.endsWith(kCrLf)) << total;
    const QStringList lines = r.split(kCrLf);
    ASSERT_LE(lines.size(), 4) << total;
    ASSERT_LE(r.size(), 152) << total;
    longest = std::max(longest, int(r.size()));
    for (const QString& l : lines) {
      ASSERT_FALSE(l.isEmpty()) << total;
      ASSERT_FALSE(l.contains(QLatin1Char('\r')) || l.contains(QLatin1Char('\n'))) << total;
      ASSERT_EQ(l.at(4), QLatin1Char('.')) << total;  // the full stops line up
    }
    // A tens text of 10 to 40 only ever ends a reading.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
      // Two blanks but not three mark a two-digit key: hundreds start with one blank, units with
      // three. The last line is left out of the loop, so 51 has its line for 50 checked here,
      // while 19 has nothing to check.
      if (lines[i].startsWith(QLatin1String("  ")) && !lines[i].startsWith(QLatin1String("   "))) {
        ASSERT_TRUE(tensLines.count(lines[i])) << total;
      }
    }
  }
  // Proves that the bound of 152 is reached and not just kept. 1379 gets there: 12, 40, 37 and 57
  // characters make 146, and three breaks of two add 6.
  EXPECT_EQ(longest, 152);
}

}  // namespace
