// The program's own start-up, ended as soon as the main window has been
// painted for the first time.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "calcfrm.h"
#include "program.h"

namespace {

class FirstPaint : public QObject {
 public:
  QWidget* window = nullptr;
  bool eventFilter(QObject* o, QEvent* e) override {
    // The picture covers the whole window, so the first paint may be any of
    // the window's controls.
    auto* w = qobject_cast<QWidget*>(o);
    if (e->type() == QEvent::Paint && !seen_ && w && w->window() == window) {
      seen_ = true;
      QTimer::singleShot(0, qApp, &QApplication::quit);
    }
    return false;
  }

 private:
  bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  FirstPaint watcher;
  return ProgramMain(argc, argv, [&](TCalcFrm* w) {
    watcher.window = w;
    qApp->installEventFilter(&watcher);
  });
}
