/*
 * Sends each message to the presenter if one is set, else to a modal box.
 */
#include "messagebox.h"

#include <utility>

namespace {
// Constructed on first use, whatever the order of static initialisation.
MessageBoxPresenter& Presenter() {
  static MessageBoxPresenter presenter;
  return presenter;
}
}  // namespace

void SetMessageBoxPresenter(MessageBoxPresenter presenter) { Presenter() = std::move(presenter); }

void ShowMessageBox(QMessageBox::Icon icon, const QString& caption, const QString& text) {
  if (Presenter()) {
    Presenter()(caption, text, icon);
    return;
  }
  QMessageBox box(icon, caption, text, QMessageBox::Ok);
  box.exec();
}
