#pragma once
#include <QApplication>

// The application object. An exception that escapes an event handler is
// caught where the toolkit dispatches the event and shown in the error box;
// the program goes on. A write beyond the process's file-size limit fails
// with an error rather than ending the program. Nothing of the process reads
// or writes a settings file.
class TApplication : public QApplication {
  Q_OBJECT
 public:
  TApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

  // The application title: the caption of the program's message boxes.
  static void SetTitle(const QString& title);
  static QString Title();

  // The help-file name of the application's own help route; the program
  // leaves it empty, so that all help goes through its help hook.
  QString HelpFile;
};
