#pragma once
// Readable, stable names for the cases of a parameterised test, so that
// `ctest -N` lists them and `ctest -R` picks them out:
//
//   INSTANTIATE_TEST_SUITE_P(Names, LetterTotalTest, ::testing::Values(...),
//       [](const auto& info) { return qvtest::CaseName(info.param.name); });
//
// Letters and digits stay as they are, a blank becomes "_", any other
// character its code in hex between underscores ("F_EA_te" for "Fête"), and
// an empty text is "Empty". A number becomes its digits, with "Minus" before
// a negative one. gtest refuses two cases of one name, so a table whose
// texts could clash builds its names from more than one field.
#include <QList>
#include <QString>

#include <string>

namespace qvtest {

inline std::string CaseName(const QString& text) {
  if (text.isEmpty()) return "Empty";
  std::string name;
  for (char32_t c : text.toUcs4()) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
      name += char(c);
    else if (c == ' ')
      name += '_';
    else
      name += '_' + QString::number(uint(c), 16).toUpper().toStdString() + '_';
  }
  return name;
}

// A long text shortened to its first `keep` characters and its length
// ("abcdefgh_50chars"), for tables of long inputs.
inline std::string CaseName(const QString& text, qsizetype keep) {
  if (text.size() <= keep) return CaseName(text);
  return CaseName(text.left(keep)) + "_" + std::to_string(text.size()) + "chars";
}

inline std::string CaseName(const char* text) { return CaseName(QString::fromUtf8(text)); }
inline std::string CaseName(const char16_t* text) { return CaseName(QString::fromUtf16(text)); }

inline std::string CaseName(long long number) {
  return number < 0 ? "Minus" + std::to_string(-number) : std::to_string(number);
}
inline std::string CaseName(int number) { return CaseName(static_cast<long long>(number)); }
inline std::string CaseName(unsigned number) { return CaseName(static_cast<long long>(number)); }

}  // namespace qvtest
