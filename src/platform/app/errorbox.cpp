/*
 * Turns exceptions that escape a handler into a critical message box, captioned with the
 * application title.
 */
#include "errorbox.h"

#include "application.h"
#include "messagebox.h"

namespace platform {

QString ErrorBoxText(const QString& message) {
  // The emptiness test must precede back(); "Disk full" gains a stop, while "Done." and "Done!"
  // stay unchanged.
  if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
  return message;
}

void ShowException(const QString& message) {
  ShowMessageBox(QMessageBox::Critical, TApplication::Title(), ErrorBoxText(message));
}

void RunHandler(const std::function<void()>& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& e) {
    ShowException(QString::fromUtf8(e.what()));
  } catch (...) {
    ShowException(QStringLiteral("Unknown exception"));
  }
}

}  // namespace platform
