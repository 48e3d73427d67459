#pragma once
// WaitFor: lets the event loop run until a condition holds, for at most a
// deadline far above the normal time (a loaded machine is slow, never
// wrong). Returns whether the condition came true, for ASSERT_TRUE:
//
//   ASSERT_TRUE(qvtest::WaitFor([&] { return link->TextColor() == kNavy; }));
//
// Use it instead of a fixed pause, and instead of QTRY_*, whose failures go
// to QTest and not to GoogleTest.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>

namespace qvtest {

inline constexpr int kDeadlineMs = 30000;

template <typename Condition>
bool WaitFor(Condition&& condition, int deadlineMs = kDeadlineMs) {
  QDeadlineTimer deadline(deadlineMs);
  while (!condition()) {
    if (deadline.hasExpired()) return condition();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

}  // namespace qvtest
