#pragma once
// The application's default exception handler: the error box that shows an
// exception raised in an event handler.
#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace platform {

// The text an error box shows for a message: a full stop is added after a
// message whose last character sorts after ".".
QString ErrorBoxText(const QString& message);

// Shows the error box: the message, a stop icon, an OK button, captioned with
// the application title. The program goes on afterwards.
void ShowException(const QString& message);

// Runs one event handler; an exception it raises is shown in the error box
// and goes no further.
void RunHandler(const std::function<void()>& handler) noexcept;

// A window's event handler `handler` as a callback that runs it through
// RunHandler: what a signal or an event property is bound to.
template <class Window>
auto BindHandler(Window* window, void (Window::*handler)()) {
  return [window, handler] { RunHandler([window, handler] { (window->*handler)(); }); };
}

}  // namespace platform
