#pragma once
// The letter total of a name: a pure function, no window code.
#include <QStringView>
#include <cstdint>

namespace calc {

// Value of one capital letter A to Z; 0 for every other character.
int LetterValue(char16_t upper);

// Total of a name. Only the 26 ASCII letters of either case count; an H
// directly before a U counts 900 for the pair, an H directly before an I
// counts 800. Every other character, in any script, counts 0 and is neither a
// U nor an I to the pair test.
std::int32_t LetterTotal(QStringView name);

}  // namespace calc
