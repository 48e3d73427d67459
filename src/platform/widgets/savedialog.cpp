#include "savedialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWidget>

std::function<std::optional<QString>(TSaveDialog&)> TSaveDialog::ExecuteHook;

namespace {

// The icons and type names of the dialog's entries, from their names and
// what the file system tells of them alone. The toolkit's own provider reads
// the first bytes of files (and the desktop's icon service may too) to tell
// their type: on the window's thread, so that a file whose read never returns
// (/proc/kmsg, a pipe behind a link) would hang the window for good.
class NameOnlyFileIcons : public QFileIconProvider {
 public:
  using QFileIconProvider::icon;

  QIcon icon(const QFileInfo& info) const override {
    if (info.isRoot()) return icon(Drive);
    if (info.isDir()) return icon(Folder);
    return icon(File);
  }

  QString type(const QFileInfo& info) const override {
    if (info.isRoot()) return Tr("Drive");
    if (info.isFile()) {
      const QMimeType mime = mimes_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
      return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }
    if (info.isDir()) return Tr("Folder", "All other platforms");
    if (info.isSymLink()) return Tr("Shortcut", "All other platforms");
    return Tr("Unknown");
  }

 private:
  // The toolkit's own words for these, in the user's language.
  static QString Tr(const char* text, const char* disambiguation = nullptr) {
    return QCoreApplication::translate("QAbstractFileIconProvider", text, disambiguation);
  }

  QMimeDatabase mimes_;
};

}  // namespace

TSaveDialog::TSaveDialog(QWidget* owner) : QObject(owner), owner_(owner) {}

QStringList TSaveDialog::NameFilters(const QString& filter) {
  QStringList out;
  const QStringList parts = filter.split(QLatin1Char('|'));
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString& description = parts[i];
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& p : patterns) p = p.trimmed();
    const QString list = patterns.join(QLatin1Char(' '));
    if (description.endsWith(QLatin1Char('(') + list + QLatin1Char(')')) ||
        description.endsWith(QLatin1Char('(') + patterns.join(QLatin1Char(';')) + QLatin1Char(')')))
      out << description.left(description.lastIndexOf(QLatin1Char('('))) + QLatin1Char('(') + list +
                 QLatin1Char(')');
    else
      out << description + QStringLiteral(" (") + list + QLatin1Char(')');
  }
  return out;
}

bool TSaveDialog::Execute() {
  if (ExecuteHook) {
    const std::optional<QString> path = ExecuteHook(*this);
    if (!path) return false;
    FileName = *path;
    return true;
  }

  NameOnlyFileIcons icons;  // outlives the dialog, which uses it to the end
  QFileDialog dlg(owner_);
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  // Once the dialog's own widgets and folder model exist.
  dlg.setIconProvider(&icons);
  dlg.setOption(QFileDialog::DontConfirmOverwrite);
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  if (!Title.isEmpty()) dlg.setWindowTitle(Title);

  const QStringList filters = NameFilters(Filter);
  if (!filters.isEmpty()) {
    dlg.setNameFilters(filters);
    // The dialog folds runs of blanks in what it shows; the types keep their
    // descriptions as written.
    if (auto* types = dlg.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
      for (int i = 0; i < types->count() && i < filters.size(); ++i) types->setItemText(i, filters[i]);
    dlg.selectNameFilter(filters.value(qBound(1, FilterIndex, int(filters.size())) - 1));
  }
  QString suffix = DefaultExt;
  if (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
  dlg.setDefaultSuffix(suffix);

  if (!InitialDir.isEmpty()) dlg.setDirectory(InitialDir);
  if (!FileName.isEmpty()) {
    const QFileInfo fi(FileName);
    if (InitialDir.isEmpty() && !fi.path().isEmpty()) dlg.setDirectory(fi.absolutePath());
    dlg.selectFile(fi.fileName());
  }

  if (dlg.exec() != QDialog::Accepted) return false;
  const QStringList chosen = dlg.selectedFiles();
  if (chosen.isEmpty()) return false;
  FileName = chosen.front();
  return true;
}
