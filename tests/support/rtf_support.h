#pragma once
// What the RTF export tests share: the export page, the expected files, and
// reading a file whole.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVariant>

#include "files.h"
#include "frclass.h"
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

// The export page with its four objects filled in: the program's own export
// template, prepared with these answers for its variables. An empty page when
// the template gives none.
inline fr::PreparedPage ExportPage(const QString& name, const QString& total, const QString& reading) {
  TfrReport report(QStringLiteral("frReport2"));
  if (!report.LoadFromResource(QStringLiteral(":/reports/export.qvr"))) return {};
  report.ShowProgress = false;
  report.OnGetValue = [&](const QString& ParName, QVariant& ParValue) {
    if (ParName == QLatin1String("Data")) ParValue = name;
    if (ParName == QLatin1String("Total")) ParValue = total;
    if (ParName == QLatin1String("Velsa")) ParValue = reading;
  };
  if (!report.PrepareReport() || report.PreparedPages().size() != 1) return {};
  return report.PreparedPages().first();
}

// The page for a name as the main window fills it in.
inline fr::PreparedPage ExportPageFor(const QString& name) {
  const std::int32_t total = name.isEmpty() ? 0 : calc::LetterTotal(name);
  return ExportPage(name, QString::number(total), name.isEmpty() ? QString() : calc::ReadingFor(total));
}

using qvtest::ReadAll;

inline QByteArray Fixture(const char* name) {
  return ReadAll(QStringLiteral(QV_RTF_FIXTURES "/") + QLatin1String(name));
}

}  // namespace rtftest
