#include <benchmark/benchmark.h>

#include "fr_e_rtf.h"
#include "frpage.h"
#include "lettervalues.h"
#include "meanings.h"

namespace {

fr::MemoView Memo(double x, double y, double w, double h, const QString& text, const QString& family, int points,
                  bool bold = false) {
  fr::MemoView m;
  m.box = QRectF(x, y, w, h);
  m.text = text;
  m.font.family = family;
  m.font.pointSize = points;
  m.font.bold = bold;
  return m;
}

// The export page of a full 40-character name with a four-line reading, from
// the prepared page to the bytes of the file.
void BM_RtfExportPage(benchmark::State& state) {
  const QString name = QStringLiteral("Vjpc Hubert Hieronymus Whitlock-Quayle J");
  const QString total = QString::number(1363);
  const QString reading = calc::ReadingFor(1363);
  const QString courier = QStringLiteral("Courier New");
  fr::PreparedPage page;
  page.size = QSizeF(779, 1008);
  page.memos << Memo(20, 28, 444, 22, name, courier, 14) << Memo(496, 28, 180, 22, "Total: " + total, courier, 14)
             << Memo(18, 58, 230, 20, QStringLiteral("Quellor Velsa"), QStringLiteral("Arial"), 12, true)
             << Memo(18, 76, 656, 136, reading, courier, 14);
  const QList<fr::PreparedPage> pages{page};
  TfrRTFExport filter;
  filter.KillEmptyLines = false;
  filter.PageBreaks = false;
  for (auto _ : state) benchmark::DoNotOptimize(filter.Render(pages));
}
BENCHMARK(BM_RtfExportPage)->Unit(benchmark::kMicrosecond);

}  // namespace
