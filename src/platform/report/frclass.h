#pragma once
// The report engine: a report component with a stored template, its
// OnGetValue event, preparation of pages, printing through the print dialog
// and export through an export filter.
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

#include "frpage.h"

class TfrExportFilter;

class TfrReport : public QObject {
  Q_OBJECT
 public:
  // `name` is the component's name, as the engine's error box shows it.
  explicit TfrReport(const QString& name, QObject* owner = nullptr);
  ~TfrReport() override;

  // Loads the stored template (a template file among the program's resources).
  void LoadFromResource(const QString& path);

  // Asked for every bracketed name first; leave ParValue empty to let the
  // engine look further.
  std::function<void(const QString& ParName, QVariant& ParValue)> OnGetValue;

  // Builds the pages afresh from the stored template. False after an error
  // or a cancel; the prepared page set is then empty.
  bool PrepareReport();
  const QList<fr::PreparedPage>& PreparedPages() const { return pages_; }

  // Prints the prepared pages through the print dialog; ends at once when no
  // printer is installed.
  void PrintPreparedReportDlg();

  // Has `filter` write the prepared pages into `fileName`.
  void ExportTo(TfrExportFilter* filter, const QString& fileName);

 private:
  QString name_;
  QString templatePath_;
  QList<fr::PreparedPage> pages_;
};
