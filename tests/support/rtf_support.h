#pragma once
// What the RTF export tests share: the export page built by hand, the
// expected files, and reading a file whole.
#include <QByteArray>
#include <QFile>
#include <QString>

#include "frpage.h"
#include "lettervalues.h"
#include "meanings.h"

namespace rtftest {

inline fr::MemoView Memo(const QString& name, double x, double y, double w, double h, const QString& text,
                         const QString& family, int points, bool bold = false) {
  fr::MemoView m;
  m.name = name;
  m.box = QRectF(x, y, w, h);
  m.text = text;
  m.font.family = family;
  m.font.pointSize = points;
  m.font.bold = bold;
  m.font.ansiCharset = family == QLatin1String("Courier New");
  return m;
}

// The export page with its four objects filled in.
inline fr::PreparedPage ExportPage(const QString& name, const QString& total, const QString& reading) {
  fr::PreparedPage p;
  p.size = QSizeF(779, 1008);
  const QString courier = QStringLiteral("Courier New");
  p.memos << Memo(QStringLiteral("Memo2"), 20, 28, 444, 22, name, courier, 14)
          << Memo(QStringLiteral("Memo12"), 496, 28, 180, 22, QStringLiteral("Total: ") + total, courier, 14)
          << Memo(QStringLiteral("Memo4"), 18, 58, 230, 20, QStringLiteral("Quellor Velsa"), QStringLiteral("Arial"),
                  12, true)
          << Memo(QStringLiteral("Memo5"), 18, 76, 656, 136, reading, courier, 14);
  return p;
}

// The page for a name as the main window fills it in.
inline fr::PreparedPage ExportPageFor(const QString& name) {
  const std::int32_t total = name.isEmpty() ? 0 : calc::LetterTotal(name);
  return ExportPage(name, QString::number(total), name.isEmpty() ? QString() : calc::ReadingFor(total));
}

inline QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray("<cannot read ") + path.toUtf8() + '>';
  return f.readAll();
}

inline QByteArray Fixture(const char* name) {
  return ReadAll(QStringLiteral(QV_RTF_FIXTURES "/") + QLatin1String(name));
}

}  // namespace rtftest
