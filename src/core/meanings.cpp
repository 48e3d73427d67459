#include "meanings.h"

#include <algorithm>
#include <array>

namespace calc {

namespace {

using G = MeaningGroup;

// Each text starts with its key right-aligned in four places, so that in a
// fixed-pitch font the full stops of a reading stand one under the other.
constexpr Meaning kTable[] = {
    {1000, G::Thousands, false, u"1000. Mercy."},
    {1095, G::Thousands, false, u"1095. Taciturnity (reticent in conversation)."},
    {1260, G::Thousands, false, u"1260. Torments."},
    {1390, G::Thousands, false, u"1390. Persecution."},
    {100, G::Hundreds, true, u" 100. Divine favour."},
    {120, G::Hundreds, false, u" 120. Patriotism, praises."},
    {200, G::Hundreds, true, u" 200. Irresolution."},
    {215, G::Hundreds, false, u" 215. Calamity."},
    {300, G::Hundreds, true, u" 300. Safety, belief, faith, philosophy."},
    {318, G::Hundreds, false, u" 318. Divine messenger."},
    {350, G::Hundreds, false, u" 350. Hope, justice."},
    {360, G::Hundreds, false, u" 360. Home, society."},
    {365, G::Hundreds, false, u" 365. Astronomy."},
    {400, G::Hundreds, true, u" 400. Long and wearisome voyage."},
    {490, G::Hundreds, false, u" 490. Priests, theology."},
    {500, G::Hundreds, true, u" 500. Holiness."},
    {600, G::Hundreds, true, u" 600. Perfection."},
    {666, G::Hundreds, false, u" 666. A malicious person, machinations, plots, enemies."},
    {700, G::Hundreds, true, u" 700. Strength."},
    {800, G::Hundreds, true, u" 800. Empire."},
    {900, G::Hundreds, true, u" 900. War, combats, struggles."},
    {10, G::Tens, false, u"  10. Success, reason, future happiness."},
    {11, G::Tens, false, u"  11. Faults, punishment, discord, prevarication."},
    {12, G::Tens, false, u"  12. Good omen, a town or city."},
    {13, G::Tens, false, u"  13. Impiety (irreverence)."},
    {14, G::Tens, false, u"  14. Sacrifice, purification."},
    {15, G::Tens, false, u"  15. Piety, self-culture."},
    {16, G::Tens, false, u"  16. Love, happiness, voluptuousness."},
    {17, G::Tens, false, u"  17. Misfortune, forgetfulness."},
    {18, G::Tens, false, u"  18. Hardening of the heart, misfortune."},
    {19, G::Tens, false, u"  19. Folly."},
    {20, G::Tens, false, u"  20. Austerity, sadness."},
    {21, G::Tens, false, u"  21. Mystery, wisdom, the creation."},
    {22, G::Tens, false, u"  22. A scourge, the divine vengeance."},
    {23, G::Tens, false, u"  23. Ignorance of the doctrines of Christianity."},
    {24, G::Tens, false, u"  24. A journey."},
    {25, G::Tens, false, u"  25. Intelligence, a birth."},
    {26, G::Tens, false, u"  26. Useful works."},
    {27, G::Tens, false, u"  27. Firmness, courage."},
    {28, G::Tens, false, u"  28. Love tokens."},
    {29, G::Tens, false, u"  29. Letters."},
    {30, G::Tens, false, u"  30. Fame, a wedding."},
    {31, G::Tens, false, u"  31. Love of glory, virtue."},
    {32, G::Tens, false, u"  32. Marriage."},
    {33, G::Tens, false, u"  33. Purity."},
    {34, G::Tens, false, u"  34. Suffering, trouble of mind."},
    {35, G::Tens, false, u"  35. Health, harmony."},
    {36, G::Tens, false, u"  36. Genius, vast conception."},
    {37, G::Tens, false, u"  37. Domestic virtues, conjugal love."},
    {38, G::Tens, false, u"  38. Imperfection, avarice envy."},
    {39, G::Tens, false, u"  39. Praise."},
    {40, G::Tens, false, u"  40. Fêtes (festival), wedding."},
    {41, G::Tens, false, u"  41. Ignominy (deep personal humiliation and disgrace)."},
    {42, G::Tens, false, u"  42. A short and unhappy life, the tomb."},
    {43, G::Tens, false, u"  43. Religious ceremonies, a priest."},
    {44, G::Tens, false, u"  44. Power, pomp, monarchy."},
    {45, G::Tens, false, u"  45. Population."},
    {46, G::Tens, false, u"  46. Fertility."},
    {47, G::Tens, false, u"  47. Long and happy life."},
    {48, G::Tens, false, u"  48. Tribunal, judgment, judge."},
    {49, G::Tens, false, u"  49. Love of money."},
    {50, G::Tens, true, u"  50. Pardon, liberty."},
    {60, G::Tens, true, u"  60. Widowhood."},
    {70, G::Tens, true, u"  70. Initiated, science, the graces."},
    {75, G::Tens, false, u"  75. The world."},
    {77, G::Tens, false, u"  77. Pardon, repentance."},
    {80, G::Tens, true, u"  80. A cure."},
    {81, G::Tens, false, u"  81. An adept."},
    {90, G::Tens, true, u"  90. Blindness, error, affliction."},
    {1, G::Units, false, u"   1. Passion, ambition, design."},
    {2, G::Units, false, u"   2. Destruction, death, catastrophe."},
    {3, G::Units, false, u"   3. Religion, destiny, the soul, charms."},
    {4, G::Units, false, u"   4. Solidity, wisdom, power."},
    {5, G::Units, false, u"   5. The stars, happiness, graces, marriage."},
    {6, G::Units, false, u"   6. Perfection, labour."},
    {7, G::Units, false, u"   7. Course of life, repose, liberty, perfect happiness."},
    {8, G::Units, false, u"   8. Justice, preservation."},
    {9, G::Units, false, u"   9. Imperfection, diminution, grief, pain, expectation."},
};

constexpr QStringView kThousandsFirstLine = u"1000. Mercy.\r\n";
constexpr QStringView kLineEnd = u"\r\n";

// Direct look-up by group and key; every key is below 1400. The lengths of
// the texts are taken once, when the program is built.
struct Index {
  std::array<std::array<QStringView, 1400>, 4> slot{};
  constexpr Index() {
    for (const Meaning& m : kTable) slot[std::size_t(m.group)][std::size_t(m.key)] = QStringView(m.text);
  }
};
constexpr Index kIndex;

// The text of `key` in `group`; an empty view when there is none.
QStringView Lookup(G group, std::int32_t key) {
  if (key < 0 || key >= 1400) return {};
  return kIndex.slot[std::size_t(group)][std::size_t(key)];
}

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
  s.reserve(s.size() + 160);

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
