// The RTF export of the export page, prepared from its stored template for a
// full 40-character name with a four-line reading.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "fr_e_rtf.h"
#include "frclass.h"
#include "pagevalues.h"

namespace {

// The report and filter as the main window sets them up, the page prepared.
struct ExportPage {
  ExportPage() {
    report.LoadFromResource(QStringLiteral(":/reports/export.qvr"));
    report.OnGetValue = PageValues;
    report.ShowProgress = false;
    report.PrepareReport();
    filter.ShowDialog = false;
    filter.KillEmptyLines = false;
    filter.PageBreaks = false;
  }
  TfrReport report{QStringLiteral("frReport2")};
  TfrRTFExport filter;
};

// The document's bytes in memory only: no file is written.
void BM_RtfDocumentInMemory(benchmark::State& state) {
  ExportPage page;
  if (page.report.PreparedPages().size() != 1) state.SkipWithError("no page prepared");
  for (auto _ : state) benchmark::DoNotOptimize(page.filter.Render(page.report.PreparedPages()));
}
BENCHMARK(BM_RtfDocumentInMemory)->Unit(benchmark::kMicrosecond);

// Writing the RTF file as the export does (without its progress window): the
// file created beside its name in a temporary folder, written, synced to disk
// and put in place of the previous one. The disk is part of what it times.
void BM_RtfWriteFile(benchmark::State& state) {
  ExportPage page;
  QTemporaryDir dir;
  if (!dir.isValid() || page.report.PreparedPages().size() != 1) {
    state.SkipWithError("no temporary folder or no page prepared");
    return;
  }
  const QString path = dir.filePath(QStringLiteral("export.rtf"));
  for (auto _ : state) page.report.ExportTo(&page.filter, path);
  if (QFileInfo(path).size() == 0) state.SkipWithError("no file written");
  state.SetLabel("in " + QDir::toNativeSeparators(QFileInfo(dir.path()).absolutePath()).toStdString());
}
BENCHMARK(BM_RtfWriteFile)->Unit(benchmark::kMicrosecond);

}  // namespace
