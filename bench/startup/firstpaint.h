#pragma once
// Ends the process at the first paint of a window. The first paint of a
// window is done while the toolkit handles one event (the window's first
// exposure, or an update request): it sends the paint events to the window
// and its controls (the window may be covered wholly by them, so a paint of
// any of them counts) and hands the picture to the X server. Once that event
// has been handled, one round trip to the X server makes sure the server has
// taken in everything sent before it, and the process ends at once: no
// shut-down work (the windows' and the font database's destructors) counts.
// When the environment names a file descriptor in STARTUP_PROBE_REPORT_FD, the
// probe writes there, just before it ends, the monotonic clock in nanoseconds,
// its CPU time so far in microseconds (all threads) and its peak resident
// memory in KiB, so that the time the system takes to tear the process down
// is not counted either.
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <xcb/xcb.h>

class FirstPaint : public QObject {
 public:
  // Watches `window`, which has been shown (so it has its native window)
  // and not yet painted.
  void Watch(QWidget* window) {
    window_ = window;
    qApp->installEventFilter(this);
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w && w->window() == window_ && !painted_) {
        painted_ = true;
        // A paint outside the events below: end once it has been handled.
        if (!carrying_) QMetaObject::invokeMethod(this, &FirstPaint::End, Qt::QueuedConnection);
      }
      return false;
    }
    const bool carrier = (e->type() == QEvent::Expose || e->type() == QEvent::UpdateRequest) &&
                         (o == window_ || o == window_->windowHandle());
    if (!carrier || carrying_) return false;
    // Delivers the event here, through the remaining filters as usual, so
    // that the process can end the moment its handling is over.
    carrying_ = true;
    qApp->notify(o, e);
    carrying_ = false;
    if (painted_) End();
    return true;
  }

 private:
  void End() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
      std::fputs("the start-up probes measure on an X server (QT_QPA_PLATFORM=xcb)\n", stderr);
      std::_Exit(2);
    }
    xcb_connection_t* c = x11->connection();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    if (xcb_connection_has_error(c)) std::_Exit(3);
    Report();
    std::_Exit(0);
  }

  static void Report() {
    const char* fd = std::getenv("STARTUP_PROBE_REPORT_FD");
    if (!fd || !*fd) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long long cpuUs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL +
                            usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    char line[96];
    const int n = std::snprintf(line, sizeof line, "%lld %lld %ld\n", now.tv_sec * 1000000000LL + now.tv_nsec,
                                cpuUs, usage.ru_maxrss);
    if (write(std::atoi(fd), line, size_t(n)) != n) std::_Exit(4);
  }

  QWidget* window_ = nullptr;
  bool painted_ = false;
  bool carrying_ = false;
};
