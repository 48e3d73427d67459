// The report engine: preparing the print page from its stored template.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QString>

#include "benchmarks.h"
#include "frclass.h"
#include "pagevalues.h"

namespace {

// The engine's own work: a fresh page from the template, every name looked
// up, the date and time read and written.
void BM_PreparePrintPage(benchmark::State& state) {
  TfrReport report(QStringLiteral("frReport1"));
  report.LoadFromResource(QStringLiteral(":/reports/print.qvr"));
  report.OnGetValue = PageValues;
  report.ShowProgress = false;
  for (auto _ : state) benchmark::DoNotOptimize(report.PrepareReport());
  if (report.PreparedPages().size() != 1) state.SkipWithError("no page prepared");
}
BENCHMARK(BM_PreparePrintPage)->Unit(benchmark::kMicrosecond);

// The same with the progress window shown and closed, as a click on Print
// has it. Its cost is mostly the window's, so it depends on the platform the
// window is shown on: its name ends in the platform's ("xcb" on an X server,
// "offscreen" when there is no display).
void BM_PreparePrintPageWithProgress(benchmark::State& state) {
  TfrReport report(QStringLiteral("frReport1"));
  report.LoadFromResource(QStringLiteral(":/reports/print.qvr"));
  report.OnGetValue = PageValues;
  for (auto _ : state) benchmark::DoNotOptimize(report.PrepareReport());
  if (report.PreparedPages().size() != 1) state.SkipWithError("no page prepared");
}

}  // namespace

void RegisterWindowBenchmarks() {
  const QString name = QStringLiteral("BM_PreparePrintPageWithProgress/") + QGuiApplication::platformName();
  benchmark::RegisterBenchmark(name.toStdString().c_str(), BM_PreparePrintPageWithProgress)
      ->Unit(benchmark::kMicrosecond);
}
