// A bare window of the main window's size, shown the same way and ended as
// soon as it has been painted for the first time.
#include "firstpaint.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget w;
  w.setFixedSize(586, 253);
  w.setWindowTitle(QStringLiteral("Bare window"));
  FirstPaint watcher;
  watcher.Watch(&w);
  w.show();
  return QApplication::exec();
}
