// A bare window of the main window's size, shown the same way and ended as
// soon as it has been painted for the first time.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint && !seen_) {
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
  QApplication app(argc, argv);
  FirstPaint watcher;
  QWidget w;
  w.setFixedSize(586, 253);
  w.setWindowTitle(QStringLiteral("Bare window"));
  w.installEventFilter(&watcher);
  w.show();
  return QApplication::exec();
}
