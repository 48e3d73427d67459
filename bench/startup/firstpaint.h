#pragma once
// Ends the application as soon as a widget of the watched window has been
// painted for the first time (the window itself may be covered wholly by its
// controls, so any of them counts).
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

class FirstPaint : public QObject {
 public:
  explicit FirstPaint(QWidget* window = nullptr) : window_(window) {}
  void Watch(QWidget* window) {
    window_ = window;
    qApp->installEventFilter(this);
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(o);
    if (e->type() == QEvent::Paint && !seen_ && w && w->window() == window_) {
      seen_ = true;
      QTimer::singleShot(0, qApp, &QApplication::quit);
    }
    return false;
  }

 private:
  QWidget* window_;
  bool seen_ = false;
};
