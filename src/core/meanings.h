#pragma once
// The built-in meaning texts and the reading composed from a total: pure
// functions, no window code.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <span>

namespace calc {

enum class MeaningGroup { Thousands, Hundreds, Tens, Units };

struct Meaning {
  int key;
  MeaningGroup group;
  const char16_t* text;
};

// The 78 keyed texts, by group and key.
std::span<const Meaning> MeaningTable();

// The first line of every total from 1001 to 1389 but 1095 and 1260; unlike
// the thousands text 1000 it ends in CR LF.
QStringView ThousandsFirstLine();

// The text of `key` within `group`, or an empty view when the group has none.
QStringView MeaningText(MeaningGroup group, int key);

// The reading of a total: 0 to 4 lines joined by CR LF, none after the last.
QString ReadingFor(std::int32_t total);

}  // namespace calc
