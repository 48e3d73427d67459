#pragma once
// Export filters of the report engine: the base filter, the text export and
// the RTF export built on it.
#include <QObject>
#include <QString>

class TfrExportFilter : public QObject {
  Q_OBJECT
 public:
  explicit TfrExportFilter(QObject* owner = nullptr) : QObject(owner) {}
  bool ShowDialog = false;
};

class TfrTextExport : public TfrExportFilter {
  Q_OBJECT
 public:
  explicit TfrTextExport(QObject* owner = nullptr) : TfrExportFilter(owner) {}
  double ScaleX = 1.0;
  double ScaleY = 1.0;
  bool KillEmptyLines = true;
  bool PageBreaks = true;
};

class TfrRTFExport : public TfrTextExport {
  Q_OBJECT
 public:
  explicit TfrRTFExport(QObject* owner = nullptr) : TfrTextExport(owner) {}
  bool ExportBitmaps = false;
  bool ConvertToTable = false;
};
