#pragma once
// The values the main window gives the report templates, for a full
// 40-character name with a four-line reading.
#include <QString>
#include <QVariant>

#include "meanings.h"
#include "programinfo.h"

inline void PageValues(const QString& name, QVariant& value) {
  static const QString data = QStringLiteral("Vjpc Hubert Hieronymus Whitlock-Quayle J");
  static const QString total = QString::number(1363);
  static const QString reading = calc::ReadingFor(1363);  // four lines
  if (name == QLatin1String("nameftr")) value = ProgramWebAddress;
  if (name == QLatin1String("Total")) value = total;
  if (name == QLatin1String("Data")) value = data;
  if (name == QLatin1String("Velsa")) value = reading;
}
