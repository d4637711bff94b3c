// The statistics tables of a dataset.

#include "benchwindows.h"

#include "measures/trackmeasures.h"

namespace {

// One statistics request on the selected dataset, from the computation to
// the table window's first paint.
void BM_StatisticsTable(benchmark::State &state, const char *key)
{
    const int tracks = int(state.range(0));
    BenchData::selectDataset(tracks);
    MainWindow &window = BenchData::mainWindow();
    BenchData::timeWindowOpening(
            state, [&window, key] { window.statSelected(QLatin1String(key), 0, 0.0); });
    state.counters["points"] = double(tracks) * BenchData::SlicesPerTrack;
}
BENCHMARK_CAPTURE(BM_StatisticsTable, fmiSlice, "fmiSlice")
        ->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StatisticsTable, comSlice, "comSlice")
        ->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
// The tables of one row per track: their series and column widths must
// grow with the points, not faster.
BENCHMARK_CAPTURE(BM_StatisticsTable, veloTrack, "veloTrack")
        ->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StatisticsTable, distTrack, "distTrack")
        ->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StatisticsTable, angleTrack, "angleTrack")
        ->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StatisticsTable, fmiTrack, "fmiTrack")
        ->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StatisticsTable, directTrack, "directTrack")
        ->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// For comparison: the FMI slice series made of one meanFmi call per slice
// and axis, each walking every track up to the slice again.
void BM_FmiSliceSeriesPerSliceCalls(benchmark::State &state)
{
    const int tracks = int(state.range(0));
    const TrackSet &set = BenchData::processedDataset(tracks).tracks;
    QList<double> xValues;
    QList<double> yValues;
    splitXY(xValues, yValues, set.points, set.trackLengths, set.trackCount);
    for (auto _ : state) {
        for (int k = 1; k <= BenchData::SlicesPerTrack; ++k) {
            benchmark::DoNotOptimize(
                    meanFmi(xValues, yValues, k, set.trackCount, 2, set.trackLengths));
            benchmark::DoNotOptimize(
                    meanFmi(xValues, yValues, k, set.trackCount, 1, set.trackLengths));
        }
    }
}
BENCHMARK(BM_FmiSliceSeriesPerSliceCalls)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
