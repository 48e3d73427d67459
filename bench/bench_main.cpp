// The benchmarks' entry point: an application object first, since measuring
// text needs the fonts. It connects to the display when there is one (the
// progress window is then timed on the X server, as the program shows it),
// and to the offscreen platform otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "benchmarks.h"
#include "pixelfonts.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  SubstituteWindowFonts();
  benchmark::AddCustomContext("platform", QGuiApplication::platformName().toStdString());
  RegisterWindowBenchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
