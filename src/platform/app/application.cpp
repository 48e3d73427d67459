#include "application.h"

#include "errorbox.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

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
