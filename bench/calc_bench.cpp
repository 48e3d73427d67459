#include <benchmark/benchmark.h>

#include <QString>

#include "lettervalues.h"
#include "meanings.h"

namespace {

// The total of a full 40-character name.
void BM_LetterTotal40(benchmark::State& state) {
  const QString name = QStringLiteral("Hubert Hieronymus Whitlock-Quayle Jr. hi");
  for (auto _ : state) benchmark::DoNotOptimize(calc::LetterTotal(name));
}
BENCHMARK(BM_LetterTotal40);

// The readings of every total a name can reach, 0 to 56000.
void BM_AllReadings(benchmark::State& state) {
  for (auto _ : state) {
    for (int t = 0; t <= 56000; ++t) benchmark::DoNotOptimize(calc::ReadingFor(t));
  }
}
BENCHMARK(BM_AllReadings)->Unit(benchmark::kMillisecond);

}  // namespace
