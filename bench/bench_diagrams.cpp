// The values of the direction and density diagrams, and a diagram's data
// table.

#include "benchdata.h"

#include "app/mainwindow.h"
#include "measures/diagrambins.h"
#include "plot/diagramtable.h"
#include "workspace/resultwindow.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

// A rose diagram's or histogram's bins: 360 sector counts.
void BM_DirectionDiagram(benchmark::State &state)
{
    const int tracks = int(state.range(0));
    // Fetched before the loop, so the cost of preparing the dataset stays out of the figure; only
    // the loop is timed.
    const TrackSet &set = BenchData::processedDataset(tracks).tracks;
    for (auto _ : state) {
        const QList<double> bins = directionBins(66, 10, set.points, set.trackLengths,
                                                 set.trackCount);
        // Using a value of the result keeps the compiler from dropping the call as dead code. The
        // list must not be empty for first().
        benchmark::DoNotOptimize(bins.first());
    }
    state.counters["tracks"] = tracks;
}
// Runs once per argument, so the two figures show how the time grows when the tracks go up
// tenfold.
BENCHMARK(BM_DirectionDiagram)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The 360 shares of a density diagram: 359 sector counts.
void BM_DensityDiagram(benchmark::State &state)
{
    const int tracks = int(state.range(0));
    const TrackSet &set = BenchData::processedDataset(tracks).tracks;
    for (auto _ : state) {
        const QList<double> values = densityValues(0, set.points, set.trackLengths,
                                                   set.trackCount);
        benchmark::DoNotOptimize(values.last());
    }
    state.counters["tracks"] = tracks;
}
BENCHMARK(BM_DensityDiagram)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The density values and their table window of 360 rows, up to the
// window's first paint.
void BM_DensityDiagramTable(benchmark::State &state)
{
    const int tracks = int(state.range(0));
    const TrackSet &set = BenchData::processedDataset(tracks).tracks;
    MainWindow &window = BenchData::mainWindow();
    // Windows left by an earlier benchmark are closed here, so the first pass starts from the same
    // empty workspace as the later ones.
    BenchData::closeWorkspaceWindows();
    for (auto _ : state) {
        const QList<double> values = densityValues(0, set.points, set.trackLengths,
                                                   set.trackCount);
        ResultWindow *table = diagramTable(&window, QStringLiteral("Densitiy plot data for x"),
                                           QStringLiteral("Interiour angle"),
                                           QStringLiteral("Number of counts"), 0, values);
        window.addWorkspaceWindow(table);
        table->show();
        // show() alone only queues the paint; handling the events here brings it into the measured
        // time.
        QCoreApplication::processEvents();
        // Closing the table is left out of the figure, but has to happen in each pass, or the
        // windows would pile up and slow the later ones.
        state.PauseTiming();
        BenchData::closeWorkspaceWindows();
        state.ResumeTiming();
    }
    state.counters["tracks"] = tracks;
}
BENCHMARK(BM_DensityDiagramTable)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
