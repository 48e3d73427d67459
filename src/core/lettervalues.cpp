#include "lettervalues.h"

#include <array>

namespace calc {

namespace {

constexpr std::array<int, 26> kValues = {
    1,  2,  3,  4,  5,  6,  7,   8,   9,   600,  10,  20,  30,   // A..M
    40, 50, 60, 70, 80, 90, 100, 200, 700, 1400, 300, 400, 500,  // N..Z
};

// The pairs count as one: HU 900, HI 800. The H has added its own value by
// the time its partner is found, and the partner, overwritten, adds nothing;
// so the pair adds what is left of its value.
constexpr int kPairHU = 900;
constexpr int kPairHI = 800;
constexpr int kH = kValues[u'H' - u'A'];

// Upper-cases a to z only; every other character stays as it is, so an
// accented letter keeps its case and counts nothing.
constexpr char16_t AsciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

}  // namespace

int LetterValue(char16_t upper) { return (upper >= u'A' && upper <= u'Z') ? kValues[upper - u'A'] : 0; }

std::int32_t LetterTotal(QStringView name) {
  // The working copy is the upper-cased name with one "!" behind it: that is
  // what an H in the last place finds after itself. A letter taken into a pair
  // is overwritten by "!" so that the pass no longer counts it.
  constexpr int kInline = 64;
  const qsizetype len = name.size();
  char16_t stackBuf[kInline + 1];
  std::u16string heapBuf;
  char16_t* work = stackBuf;
  if (len > kInline) {
    heapBuf.resize(std::size_t(len) + 1);
    work = heapBuf.data();
  }
  for (qsizetype i = 0; i < len; ++i) work[i] = AsciiUpper(name[i].unicode());
  work[len] = u'!';

  std::int32_t total = 0;
  for (qsizetype i = 0; i < len; ++i) {
    const char16_t c = work[i];
    total += LetterValue(c);
    if (c == u'H') {
      // The U test comes first; a U taken by it is "!" by the time the I test
      // looks, so one H forms at most one pair.
      if (work[i + 1] == u'U') {
        work[i + 1] = u'!';
        total += kPairHU - kH;
      }
      if (work[i + 1] == u'I') {
        work[i + 1] = u'!';
        total += kPairHI - kH;
      }
    }
  }
  return total;
}

}  // namespace calc
