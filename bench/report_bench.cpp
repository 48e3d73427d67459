// The report engine: preparing the print page from its stored template.
#include <benchmark/benchmark.h>

#include <QString>
#include <QVariant>

#include "frclass.h"
#include "lettervalues.h"
#include "meanings.h"
#include "programinfo.h"

namespace {

void Answer(const QString& name, QVariant& value) {
  static const QString data = QStringLiteral("Vjpc Hubert Hieronymus Whitlock-Quayle J");
  static const QString total = QString::number(1363);
  static const QString reading = calc::ReadingFor(1363);  // four lines
  if (name == QLatin1String("nameftr")) value = ProgramWebAddress;
  if (name == QLatin1String("Total")) value = total;
  if (name == QLatin1String("Data")) value = data;
  if (name == QLatin1String("Velsa")) value = reading;
}

// The engine's own work: a fresh page from the template, every name looked
// up, the date and time read and written.
void BM_PreparePrintPage(benchmark::State& state) {
  TfrReport report(QStringLiteral("frReport1"));
  report.LoadFromResource(QStringLiteral(":/reports/print.qvr"));
  report.OnGetValue = Answer;
  report.ShowProgress = false;
  for (auto _ : state) benchmark::DoNotOptimize(report.PrepareReport());
  if (report.PreparedPages().size() != 1) state.SkipWithError("no page prepared");
}
BENCHMARK(BM_PreparePrintPage)->Unit(benchmark::kMicrosecond);

// The same with the progress window shown and closed, as a click on Print
// has it.
void BM_PreparePrintPageWithProgress(benchmark::State& state) {
  TfrReport report(QStringLiteral("frReport1"));
  report.LoadFromResource(QStringLiteral(":/reports/print.qvr"));
  report.OnGetValue = Answer;
  for (auto _ : state) benchmark::DoNotOptimize(report.PrepareReport());
}
BENCHMARK(BM_PreparePrintPageWithProgress)->Unit(benchmark::kMicrosecond);

}  // namespace
