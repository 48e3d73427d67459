#pragma once
// PrivateXServer: an X server (Xvfb) of the test's own on a free display,
// optionally with a window manager (openbox) on it, stopped when the object
// goes. Tests that need a real display (the clipboard between programs,
// placement, focus between windows) use it in two ways:
//
// - the whole test program under it: give the test QV_TEST_X11=1 (or
//   QV_TEST_X11=wm for a window manager too) in its environment, e.g.
//   `qv_add_test(... ENV QV_TEST_X11=wm)`; test_main.cpp starts the server
//   before the application object and runs the tests on the xcb platform;
// - a child program under it: make a PrivateXServer and give the child
//   DISPLAY=Display().
#include <QProcess>
#include <QString>

#include <memory>

namespace qvtest {

class PrivateXServer {
 public:
  enum class WindowManager { None, Openbox };
  // Starts the server; Display() is empty and Error() says why on failure.
  explicit PrivateXServer(WindowManager wm = WindowManager::None);
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  QString Display() const { return display_; }  // ":N"
  QString Error() const { return error_; }

 private:
  bool StartWindowManager();
  QProcess server_;
  QProcess wm_;
  QString display_;
  QString error_;
};

}  // namespace qvtest
