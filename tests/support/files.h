#pragma once
// Small files for the tests:
//
//   ASSERT_TRUE(qvtest::WriteFile(path, "the earlier file"));
//   EXPECT_EQ(qvtest::ReadAll(path), "the earlier file");
//
// ReadAll gives "<cannot read PATH>" for a file that cannot be read, so that
// a comparison with the expected bytes fails and names the file.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace qvtest {

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

inline QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray("<cannot read ") + path.toUtf8() + '>';
  return f.readAll();
}

}  // namespace qvtest
