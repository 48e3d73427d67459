#pragma once
// The report engine: a report component with a stored template, its
// OnGetValue event, preparation of pages, printing through the print dialog
// and export through an export filter.
//
// Preparation builds the pages afresh from the stored template (frtemplate.h).
// DATE and TIME are read once when it begins. Every "[name]" in a memo's text
// is replaced by a text value, looked up in this order:
//   1. OnGetValue: a ParValue that comes back holding a value (an empty text
//      counts) answers the name;
//   2. the template's dictionary, when the variable's stored value is not
//      empty;
//   3. the built-in names "DATE" and "TIME": the local date and time of day
//      at which the preparation began, in the user's locale's short formats.
// A value goes onto the page as it is and is never searched for names again;
// a value that is empty or only blanks prints nothing. A name found nowhere
// stops the preparation with the "Error" message box (fr::ShowError).
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

#include "frpage.h"
#include "frtemplate.h"

class TfrExportFilter;
class TfrProgressForm;

namespace fr {

// The text of the box that reports an error met while preparing: the
// heading, each template line of the object being filled (each after a CR),
// the report's name, the object's name and the error's own message.
// `objectName` empty: no object was being filled.
QString PrepareErrorText(const QString& reportName, const QString& objectName,
                         const QStringList& templateLines, const QString& message);

// Shows the engine's message box: caption "Error", an error icon, an OK
// button.
void ShowError(const QString& text);

// The printer that is current for the whole run: empty until a print dialog
// is confirmed with OK, and then the printer chosen there.
QString CurrentPrinterName();
void SetCurrentPrinterName(const QString& name);

}  // namespace fr

class TfrReport : public QObject {
  Q_OBJECT
 public:
  // `name` is the component's name, as the engine's error box shows it.
  explicit TfrReport(const QString& name, QObject* owner = nullptr);
  ~TfrReport() override;

  // Loads the stored template (a template file among the program's resources).
  // A template that cannot be read leaves the report without a template (a
  // warning goes to the log); preparing it then gives no page. False then.
  bool LoadFromResource(const QString& path);
  // Sets the stored template directly.
  void SetTemplate(const fr::ReportTemplate& tmpl);
  const fr::ReportTemplate& Template() const { return template_; }
  const QString& Name() const { return name_; }

  // Asked for every bracketed name first; leave ParValue empty to let the
  // engine look further.
  std::function<void(const QString& ParName, QVariant& ParValue)> OnGetValue;

  // Shows the progress window (TfrProgressForm) while preparing and printing.
  bool ShowProgress = true;
  // The print job's name; "Untitled" when empty.
  QString Title;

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
  fr::ReportTemplate template_;
  bool loaded_ = false;
  QList<fr::PreparedPage> pages_;
};
