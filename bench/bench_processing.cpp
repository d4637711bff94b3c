// Processing a dataset and the measures computed from its tracks.

#include "benchdata.h"

#include "measures/trackmeasures.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times processTrackRows alone: importedRows builds and parses its rows on the first request for a
// size, before the loop starts, and later requests take them from the cache.
void BM_ProcessDataset(benchmark::State &state)
{
    const int tracks = int(state.range(0));
    const TrackRows &rows = BenchData::importedRows(tracks);
    const DatasetSettings settings = BenchData::processingSettings();
    for (auto _ : state) {
        // Held by pointer so the result can be freed while the timer is paused; a plain local
        // would be destroyed at the end of the loop body, with the timer running.
        auto result = std::make_unique<ProcessedDataset>(processTrackRows(rows, settings));
        benchmark::DoNotOptimize(result->tracks.trackCount);
        state.PauseTiming();
        // Read before the reset, because the track count goes with the result.
        const bool whole = result->tracks.trackCount == tracks;
        result.reset();   // the store keeps the result; freeing it is not processing
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError("tracks were filtered out");
            break;
        }
    }
    // The list holds four values per row, so 1000 tracks of 100 slices are 400000 values and count
    // as 100000 rows.
    state.counters["rows"] = double(rows.size() / 4);
}
BENCHMARK(BM_ProcessDataset)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// What the statistics of a dataset ask for: its points split, the series
// summary of the three kinds, and both Rayleigh tests.
void BM_SeriesAndRayleigh(benchmark::State &state)
{
    const int tracks = int(state.range(0));
    // A reference into the processed-dataset cache, which is filled here if need be, so neither
    // import nor processing enters the timing.
    const TrackSet &set = BenchData::processedDataset(tracks).tracks;
    const double timeInterval = BenchData::processedDataset(tracks).timeInterval;
    const QString kinds[] = {QStringLiteral("velocity"), QStringLiteral("accumulated distance"),
                             QStringLiteral("euclid distance")};
    for (auto _ : state) {
        // Declared inside the loop, so each iteration splits into new lists and their allocation
        // is part of the measured time.
        QList<double> xValues;
        QList<double> yValues;
        splitXY(xValues, yValues, set.points, set.trackLengths, set.trackCount);
        for (const QString &kind : kinds) {
            SeriesStats stats = seriesSummary(kind, xValues, yValues, set.trackLengths,
                                              set.trackCount, timeInterval);
            // Marks the summary as used; otherwise the compiler would be free to drop work whose
            // result nobody reads.
            benchmark::DoNotOptimize(stats);
        }
        RayleighResult rayleigh = computeRayleighTest(QLatin1String(RayleighUseEndpointsText), 0,
                                                      xValues, yValues, set.trackLengths,
                                                      set.trackCount);
        RayleighResult vector = computeRayleighVectorTest(xValues, yValues, set.trackLengths,
                                                          set.trackCount);
        benchmark::DoNotOptimize(rayleigh);
        benchmark::DoNotOptimize(vector);
    }
    state.counters["tracks"] = set.trackCount;
}
BENCHMARK(BM_SeriesAndRayleigh)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
