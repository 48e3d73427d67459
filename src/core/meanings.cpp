#include "meanings.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

namespace calc {

namespace {

using G = MeaningGroup;

// The thousands text 1000; with CR LF behind it, it is also the first line
// of the readings from 1001 to 1389.
constexpr char16_t kMercy[] = u"1000. Mercy.";

// Each text starts with its key right-aligned in four places, so that in a
// fixed-pitch font the full stops of a reading stand one under the other.
constexpr Meaning kTable[] = {
    {1000, G::Thousands, kMercy},
    {1095, G::Thousands, u"1095. Taciturnity (reticent in conversation)."},
    {1260, G::Thousands, u"1260. Torments."},
    {1390, G::Thousands, u"1390. Persecution."},
    {100, G::Hundreds, u" 100. Divine favour."},
    {120, G::Hundreds, u" 120. Patriotism, praises."},
    {200, G::Hundreds, u" 200. Irresolution."},
    {215, G::Hundreds, u" 215. Calamity."},
    {300, G::Hundreds, u" 300. Safety, belief, faith, philosophy."},
    {318, G::Hundreds, u" 318. Divine messenger."},
    {350, G::Hundreds, u" 350. Hope, justice."},
    {360, G::Hundreds, u" 360. Home, society."},
    {365, G::Hundreds, u" 365. Astronomy."},
    {400, G::Hundreds, u" 400. Long and wearisome voyage."},
    {490, G::Hundreds, u" 490. Priests, theology."},
    {500, G::Hundreds, u" 500. Holiness."},
    {600, G::Hundreds, u" 600. Perfection."},
    {666, G::Hundreds, u" 666. A malicious person, machinations, plots, enemies."},
    {700, G::Hundreds, u" 700. Strength."},
    {800, G::Hundreds, u" 800. Empire."},
    {900, G::Hundreds, u" 900. War, combats, struggles."},
    {10, G::Tens, u"  10. Success, reason, future happiness."},
    {11, G::Tens, u"  11. Faults, punishment, discord, prevarication."},
    {12, G::Tens, u"  12. Good omen, a town or city."},
    {13, G::Tens, u"  13. Impiety (irreverence)."},
    {14, G::Tens, u"  14. Sacrifice, purification."},
    {15, G::Tens, u"  15. Piety, self-culture."},
    {16, G::Tens, u"  16. Love, happiness, voluptuousness."},
    {17, G::Tens, u"  17. Misfortune, forgetfulness."},
    {18, G::Tens, u"  18. Hardening of the heart, misfortune."},
    {19, G::Tens, u"  19. Folly."},
    {20, G::Tens, u"  20. Austerity, sadness."},
    {21, G::Tens, u"  21. Mystery, wisdom, the creation."},
    {22, G::Tens, u"  22. A scourge, the divine vengeance."},
    {23, G::Tens, u"  23. Ignorance of the doctrines of Christianity."},
    {24, G::Tens, u"  24. A journey."},
    {25, G::Tens, u"  25. Intelligence, a birth."},
    {26, G::Tens, u"  26. Useful works."},
    {27, G::Tens, u"  27. Firmness, courage."},
    {28, G::Tens, u"  28. Love tokens."},
    {29, G::Tens, u"  29. Letters."},
    {30, G::Tens, u"  30. Fame, a wedding."},
    {31, G::Tens, u"  31. Love of glory, virtue."},
    {32, G::Tens, u"  32. Marriage."},
    {33, G::Tens, u"  33. Purity."},
    {34, G::Tens, u"  34. Suffering, trouble of mind."},
    {35, G::Tens, u"  35. Health, harmony."},
    {36, G::Tens, u"  36. Genius, vast conception."},
    {37, G::Tens, u"  37. Domestic virtues, conjugal love."},
    {38, G::Tens, u"  38. Imperfection, avarice envy."},
    {39, G::Tens, u"  39. Praise."},
    {40, G::Tens, u"  40. Fêtes (festival), wedding."},
    {41, G::Tens, u"  41. Ignominy (deep personal humiliation and disgrace)."},
    {42, G::Tens, u"  42. A short and unhappy life, the tomb."},
    {43, G::Tens, u"  43. Religious ceremonies, a priest."},
    {44, G::Tens, u"  44. Power, pomp, monarchy."},
    {45, G::Tens, u"  45. Population."},
    {46, G::Tens, u"  46. Fertility."},
    {47, G::Tens, u"  47. Long and happy life."},
    {48, G::Tens, u"  48. Tribunal, judgment, judge."},
    {49, G::Tens, u"  49. Love of money."},
    {50, G::Tens, u"  50. Pardon, liberty."},
    {60, G::Tens, u"  60. Widowhood."},
    {70, G::Tens, u"  70. Initiated, science, the graces."},
    {75, G::Tens, u"  75. The world."},
    {77, G::Tens, u"  77. Pardon, repentance."},
    {80, G::Tens, u"  80. A cure."},
    {81, G::Tens, u"  81. An adept."},
    {90, G::Tens, u"  90. Blindness, error, affliction."},
    {1, G::Units, u"   1. Passion, ambition, design."},
    {2, G::Units, u"   2. Destruction, death, catastrophe."},
    {3, G::Units, u"   3. Religion, destiny, the soul, charms."},
    {4, G::Units, u"   4. Solidity, wisdom, power."},
    {5, G::Units, u"   5. The stars, happiness, graces, marriage."},
    {6, G::Units, u"   6. Perfection, labour."},
    {7, G::Units, u"   7. Course of life, repose, liberty, perfect happiness."},
    {8, G::Units, u"   8. Justice, preservation."},
    {9, G::Units, u"   9. Imperfection, diminution, grief, pain, expectation."},
};

constexpr QStringView kLineEnd = u"\r\n";

// The text of `text` followed by CR LF, put together when the program is built.
template <std::size_t N>
constexpr std::array<char16_t, N + 2> WithLineEnd(const char16_t (&text)[N]) {
  std::array<char16_t, N + 2> line{};
  for (std::size_t i = 0; i + 1 < N; ++i) line[i] = text[i];
  line[N - 1] = u'\r';
  line[N] = u'\n';
  return line;  // and the terminating zero
}
constexpr auto kThousandsFirstLineText = WithLineEnd(kMercy);
constexpr QStringView kThousandsFirstLine(kThousandsFirstLineText.data(), kThousandsFirstLineText.size() - 1);

// The look-up: for each group, one byte per key from the group's lowest key
// to its highest, naming the text of that key (0 where the group has none),
// some 1.4 KB in all. The lengths of the texts are taken once, when the
// program is built.
constexpr std::size_t kGroups = 4;

struct KeyRange {
  std::int32_t low = std::numeric_limits<std::int32_t>::max();
  std::int32_t high = -1;
};

constexpr std::array<KeyRange, kGroups> KeyRanges() {
  std::array<KeyRange, kGroups> ranges{};
  for (const Meaning& m : kTable) {
    KeyRange& r = ranges[std::size_t(m.group)];
    r.low = std::min(r.low, m.key);
    r.high = std::max(r.high, m.key);
  }
  return ranges;
}
constexpr std::array<KeyRange, kGroups> kRanges = KeyRanges();

constexpr std::size_t SlotCount() {
  std::size_t n = 0;
  for (const KeyRange& r : kRanges) n += std::size_t(r.high - r.low + 1);
  return n;
}

struct Index {
  std::array<std::size_t, kGroups> offset{};
  std::array<std::uint8_t, SlotCount()> slot{};  // 1 + the text's place in kTable
  std::array<QStringView, std::size(kTable)> text{};
  constexpr Index() {
    std::size_t next = 0;
    for (std::size_t g = 0; g < kGroups; ++g) {
      offset[g] = next;
      next += std::size_t(kRanges[g].high - kRanges[g].low + 1);
    }
    for (std::size_t i = 0; i < std::size(kTable); ++i) {
      const Meaning& m = kTable[i];
      const std::size_t g = std::size_t(m.group);
      slot[offset[g] + std::size_t(m.key - kRanges[g].low)] = std::uint8_t(i + 1);
      text[i] = QStringView(m.text);
    }
  }
};
static_assert(std::size(kTable) < 255, "a text's place must fit its byte");
constexpr Index kIndex;

// The text of `key` in `group`; an empty view when there is none.
QStringView Lookup(G group, std::int32_t key) {
  const std::size_t g = std::size_t(group);
  if (key < kRanges[g].low || key > kRanges[g].high) return {};
  const std::uint8_t i = kIndex.slot[kIndex.offset[g] + std::size_t(key - kRanges[g].low)];
  return i ? kIndex.text[i - 1] : QStringView();
}

// The longest reading, that of 1379, has 152 characters: room for any.
constexpr qsizetype kLongestReading = 152;

}  // namespace

std::span<const Meaning> MeaningTable() { return kTable; }

QStringView ThousandsFirstLine() { return kThousandsFirstLine; }

QStringView MeaningText(MeaningGroup group, int key) { return Lookup(group, key); }

QString ReadingFor(std::int32_t total) {
  QString s;
  std::int32_t n = total;

  if (total > 999) {
    // Four totals have a text of their own that is the whole reading.
    if (const QStringView t = Lookup(G::Thousands, total); !t.isEmpty()) return t.toString();
    // Only totals below 1390 begin with the thousands line; from 1391 up the
    // whole thousands are taken off without one.
    if (total < 1390) s += kThousandsFirstLine;
    // What is left lies from 1 to 1000: exactly 1000 for every multiple of
    // 1000 from 2000 up, which then gives no further line.
    n = total - ((total - 1) / 1000) * 1000;
  }
  if (n == 1000) return s;  // a multiple of 1000 from 2000 up: no further line
  s.reserve(kLongestReading);

  std::int32_t h = 0;
  if (n > 99) {
    if (const QStringView t = Lookup(G::Hundreds, n); !t.isEmpty()) return s += t;
    h = n / 100 * 100;
    s += Lookup(G::Hundreds, h);
    s += kLineEnd;
  }

  const std::int32_t r = n - h;
  std::int32_t t = 0;
  if (r >= 10) {
    if (const QStringView text = Lookup(G::Tens, r); !text.isEmpty()) return s += text;
    t = r / 10 * 10;  // 50 to 90: every rest from 10 to 50 is a key
    s += Lookup(G::Tens, t);
    s += kLineEnd;
  }

  const std::int32_t u = r - t;
  if (u >= 1) s += Lookup(G::Units, u);
  return s;
}

}  // namespace calc
