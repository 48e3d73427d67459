/*
 * Shows an error message in a modal box, or hands title and text to the presenter when one is set;
 * RunHandler routes a handler's exceptions there.
 */
#include "errorbox.h"

#include <QMessageBox>

#include <utility>

namespace app {

namespace {
ErrorPresenter& Presenter() {
  static ErrorPresenter presenter;
  return presenter;
}
}  // namespace

QString Title() { return QStringLiteral("Quellor Velsa"); }

QString ErrorBoxText(const QString& message) {
  // Compares character codes: "full" gains a full stop, while an ending "." (46) or "!" (33)
  // stays.
  if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
  return message;
}

void SetErrorPresenter(ErrorPresenter presenter) { Presenter() = std::move(presenter); }

void ShowException(const QString& message) {
  const QString text = ErrorBoxText(message);
  if (Presenter()) {
    Presenter()(Title(), text);
    return;
  }
  QMessageBox box(QMessageBox::Critical, Title(), text, QMessageBox::Ok);
  box.exec();
}

// An exception leaving ShowException itself, say from the presenter, ends the program through
// std::terminate.
void RunHandler(const std::function<void()>& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& e) {
    ShowException(QString::fromUtf8(e.what()));
  } catch (...) {
    ShowException(QStringLiteral("Unknown exception"));
  }
}

}  // namespace app
