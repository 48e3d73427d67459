#pragma once
// The save dialog: asks the user for the path of a file to write.
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

class TSaveDialog : public QObject {
  Q_OBJECT
 public:
  explicit TSaveDialog(QWidget* owner = nullptr);

  QString DefaultExt;  // with its dot, ".rtf"
  QString Filter;      // "Description|pattern" pairs joined by "|"
  int FilterIndex = 1;
  QString FileName;
  QString InitialDir;
  QString Title;

  // Shows the dialog modally; true when the user confirmed a file name,
  // which FileName then holds. The dialog opens with FileName proposed and
  // replaces an existing file without asking.
  bool Execute();

  // Filter as the dialog's list of file types: "Text (*.txt)|*.txt;*.text"
  // gives "Text (*.txt *.text)" (a description that already ends in its
  // patterns in parentheses is kept as it stands).
  static QStringList NameFilters(const QString& filter);

  // When set, Execute asks this in place of the user: the path confirmed, or
  // nothing for a cancelled dialog. It sees the dialog with its settings.
  static std::function<std::optional<QString>(TSaveDialog&)> ExecuteHook;

 private:
  QWidget* owner_;
};
