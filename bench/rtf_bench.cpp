#include <benchmark/benchmark.h>

#include <QVariant>

#include "fr_e_rtf.h"
#include "frclass.h"
#include "frpage.h"
#include "lettervalues.h"
#include "meanings.h"

namespace {

// The export page of a full 40-character name with a four-line reading, from
// the prepared page to the bytes of the file.
void BM_RtfExportPage(benchmark::State& state) {
  const QString name = QStringLiteral("Vjpc Hubert Hieronymus Whitlock-Quayle J");
  const QString total = QString::number(1363);
  const QString reading = calc::ReadingFor(1363);
  // The page as the program prepares it from its export template.
  TfrReport report(QStringLiteral("frReport2"));
  report.LoadFromResource(QStringLiteral(":/reports/export.qvr"));
  report.ShowProgress = false;
  report.OnGetValue = [&](const QString& ParName, QVariant& ParValue) {
    if (ParName == QLatin1String("Data")) ParValue = name;
    if (ParName == QLatin1String("Total")) ParValue = total;
    if (ParName == QLatin1String("Velsa")) ParValue = reading;
  };
  if (!report.PrepareReport() || report.PreparedPages().size() != 1) {
    state.SkipWithError("no page prepared");
    return;
  }
  const QList<fr::PreparedPage> pages = report.PreparedPages();
  TfrRTFExport filter;
  filter.KillEmptyLines = false;
  filter.PageBreaks = false;
  for (auto _ : state) benchmark::DoNotOptimize(filter.Render(pages));
}
BENCHMARK(BM_RtfExportPage)->Unit(benchmark::kMicrosecond);

}  // namespace
