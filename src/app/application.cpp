/*
 * Catches what an event handler throws before it can unwind through Qt's event loop, and passes
 * its text to app::ShowException.
 */
#include "application.h"

#include "errorbox.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    app::ShowException(QString::fromUtf8(e.what()));
  } catch (...) {
    app::ShowException(QStringLiteral("Unknown exception"));
  }
  // The failed event counts as handled.
  return true;
}
