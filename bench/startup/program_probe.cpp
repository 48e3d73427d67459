// The program's own start-up, ended as soon as the main window has been
// painted for the first time.
#include "calcfrm.h"
#include "firstpaint.h"
#include "program.h"

int main(int argc, char** argv) {
  FirstPaint watcher;
  return ProgramMain(argc, argv, [&](TCalcFrm* w) { watcher.Watch(w); });
}
