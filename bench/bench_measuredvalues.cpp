// The measured-values window of a dataset.

#include "benchdata.h"

#include "statistics/cinfodlg.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A measured-values window made and filled as "Measured values" does it,
// up to being shown.
void BM_MeasuredValues(benchmark::State &state)
{
    const int tracks = int(state.range(0));
    const ProcessedDataset &dataset = BenchData::processedDataset(tracks);
    const DatasetSettings settings = BenchData::processingSettings();
    const TrackSet &set = dataset.tracks;
    for (auto _ : state) {
        auto window = std::make_unique<CInfoDlg>(nullptr);
        window->showSettings(settings, dataset.lengthUnit, dataset.timeUnit);
        window->computeValues(set.points, set.trackLengths, set.trackCount,
                              dataset.timeInterval);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["points"] = double(set.points.size() / 2);
}
BENCHMARK(BM_MeasuredValues)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
