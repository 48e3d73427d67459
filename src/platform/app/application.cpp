#include "application.h"

#include <QSettings>

#include <csignal>

#include "errorbox.h"

namespace {

// Nothing to do: with the signal caught, a write beyond the file-size limit
// fails with EFBIG and is reported like any other failed write, where the
// signal's default would end the program without a word. Caught rather than
// ignored, so that programs started from here get the default back.
extern "C" void OnFileSizeLimit(int) {}

// The program keeps no settings, and the toolkit keeps none for it: its file
// dialog would read a history and a last folder from the user's settings
// file and write them back when it closes (creating /.config for a user
// without a home folder). Every settings file of the process is looked for
// in a folder among the program's built-in resources that does not exist, so
// nothing is read from disk or written to it.
void KeepNoSettings() {
  const QString nowhere = QStringLiteral(":/no-settings");
  for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
      QSettings::setPath(format, scope, nowhere);
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  KeepNoSettings();
  struct sigaction action {};
  action.sa_handler = OnFileSizeLimit;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGXFSZ, &action, nullptr);
}

namespace {
QString& TitleText() {
  static QString title;
  return title;
}
}  // namespace

void TApplication::SetTitle(const QString& title) { TitleText() = title; }

QString TApplication::Title() { return TitleText(); }

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    platform::ShowException(QString::fromUtf8(e.what()));
  } catch (...) {
    platform::ShowException(QStringLiteral("Unknown exception"));
  }
  return true;
}
