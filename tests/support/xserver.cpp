/*
 * Runs an Xvfb server for the tests and, on request, openbox on top of it. The constructor does
 * all the work and waits until each is usable; a display name that is still empty afterwards means
 * failure, with the reason in error_. The window manager can start only once display_ is known,
 * and it is stopped before the server it is connected to.
 */
#include "xserver.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

namespace qvtest {

namespace {

// Start-up is quick on an idle machine; the deadline is for a loaded one.
constexpr int kStartMs = 30000;

// Asks politely first and kills only after 10 seconds. A process that never started returns at
// once, so callers need not know how far start-up got.
void Stop(QProcess& p) {
  if (p.state() == QProcess::NotRunning) return;
  p.terminate();
  if (!p.waitForFinished(10000)) {
    p.kill();
    p.waitForFinished(10000);
  }
}

}  // namespace

PrivateXServer::PrivateXServer(WindowManager wm) {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (xvfb.isEmpty()) {
    error_ = QStringLiteral("Xvfb is not installed (package xvfb)");
    return;
  }
  // Xvfb picks a free display itself and writes its number on the given
  // file descriptor once it accepts clients.
  server_.setProcessChannelMode(QProcess::SeparateChannels);
  // Descriptor 1 is standard output, which the loop below reads. -noreset keeps the server from
  // resetting itself whenever its last client disconnects.
  server_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp"), QStringLiteral("-noreset"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("1024x768x24")});
  if (!server_.waitForStarted(kStartMs)) {
    error_ = QStringLiteral("Xvfb did not start: ") + server_.errorString();
    return;
  }
  QByteArray out;
  QDeadlineTimer deadline(kStartMs);
  // The number may arrive in pieces, so only the line break shows that it is complete. The short
  // waits let a server that died or a passed deadline end the loop.
  while (!out.contains('\n') && server_.state() == QProcess::Running && !deadline.hasExpired()) {
    server_.waitForReadyRead(100);
    out += server_.readAllStandardOutput();
  }
  if (!out.contains('\n')) {
    error_ =
        QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(server_.readAllStandardError());
    Stop(server_);
    return;
  }
  // "99\n" becomes ":99".
  display_ = QLatin1Char(':') + QString::fromLatin1(out.trimmed());
  if (wm == WindowManager::Openbox && !StartWindowManager()) {
    Stop(wm_);
    Stop(server_);
    // Tells the caller that start-up failed although Xvfb itself came up; error_ keeps the window
    // manager's reason.
    display_.clear();
  }
}

bool PrivateXServer::StartWindowManager() {
  const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
  const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
  if (openbox.isEmpty() || xprop.isEmpty()) {
    error_ = QStringLiteral("openbox and xprop are needed (packages openbox, x11-utils)");
    return false;
  }
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Only the children get this DISPLAY; the test program's own environment stays as it is.
  env.insert(QStringLiteral("DISPLAY"), display_);
  wm_.setProcessEnvironment(env);
  wm_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  wm_.start(openbox, {QStringLiteral("--sm-disable")});
  if (!wm_.waitForStarted(kStartMs)) {
    error_ = QStringLiteral("openbox did not start: ") + wm_.errorString();
    return false;
  }
  // The window manager is at work once it has named itself on the root
  // window.
  QDeadlineTimer deadline(kStartMs);
  while (!deadline.hasExpired() && wm_.state() == QProcess::Running) {
    QProcess check;
    check.setProcessEnvironment(env);
    check.start(xprop, {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    // Judged by the text: xprop prints a window id only when the property is set on the root
    // window.
    if (check.waitForFinished(kStartMs) && check.readAllStandardOutput().contains("window id")) return true;
    QThread::msleep(20);
  }
  error_ = QStringLiteral("openbox did not take over the display");
  return false;
}

PrivateXServer::~PrivateXServer() {
  Stop(wm_);
  Stop(server_);
}

}  // namespace qvtest
