// The bare window with one label in the main window's font (bold 13 pixel
// Liberation Sans, which stands in for its MS Sans Serif): the least that any
// window with text pays, ended at its first paint.
#include <QFont>
#include <QLabel>

#include "firstpaint.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget w;
  w.setFixedSize(586, 253);
  w.setWindowTitle(QStringLiteral("Window with a label"));
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(13);
  font.setBold(true);
  w.setFont(font);
  QLabel label(QStringLiteral("Data Entry"), &w);
  label.move(20, 18);
  label.adjustSize();
  w.show();
  FirstPaint watcher;
  watcher.Watch(&w);
  return QApplication::exec();
}
