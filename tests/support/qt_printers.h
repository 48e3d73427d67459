#pragma once
// How failures print Qt's strings: every test file gets this header before
// its own code (tests/CMakeLists.txt includes it on the command line), so
// that EXPECT_EQ on two QStrings shows both texts, not their bytes, and every
// file sees the same printer.
#include <QByteArray>
#include <QString>

#include <ostream>

// The text as UTF-8 between quotes, with the line breaks and tabs written as
// escapes so that "\r\n" and "\n" stay apart.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"';
  for (char c : s.toUtf8()) {
    switch (c) {
      case '\r':
        *os << "\\r";
        break;
      case '\n':
        *os << "\\n";
        break;
      case '\t':
        *os << "\\t";
        break;
      case '"':
        *os << "\\\"";
        break;
      case '\\':
        *os << "\\\\";
        break;
      default:
        *os << c;
    }
  }
  *os << '"';
}

inline void PrintTo(const QByteArray& b, std::ostream* os) { PrintTo(QString::fromUtf8(b), os); }
