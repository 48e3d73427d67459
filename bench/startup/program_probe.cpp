// The program's own start-up, ended at the first paint of its main window.
#include "calcfrm.h"
#include "firstpaint.h"
#include "program.h"

int main(int argc, char** argv) {
  FirstPaint watcher;
  return ProgramMain(argc, argv, [&](TCalcFrm* w) { watcher.Watch(w); });
}
