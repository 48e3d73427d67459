#pragma once
// The save dialog: asks the user for the path of a file to write.
#include <QObject>
#include <QString>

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
  // which FileName then holds.
  bool Execute();

 private:
  QWidget* owner_;
};
