// A bare window of the main window's size, shown the same way and ended at
// its first paint.
#include "firstpaint.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget w;
  w.setFixedSize(586, 253);
  w.setWindowTitle(QStringLiteral("Bare window"));
  w.show();
  FirstPaint watcher;
  watcher.Watch(&w);
  return QApplication::exec();
}
