// The data tables of a dataset.

#include "benchdata.h"

#include "app/mainwindow.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

// "Current data" on the selected dataset, until the table window has
// painted once.
void BM_CurrentDataTable(benchmark::State &state)
{
    const int tracks = int(state.range(0));
    MainWindow &window = BenchData::mainWindow();
    BenchData::selectDataset(tracks);
    BenchData::closeWorkspaceWindows();
    for (auto _ : state) {
        window.showCurrentData();
        QWidget *table = window.workspaceWidgets().value(0);
        if (!table) {
            state.SkipWithError("no table window opened");
            break;
        }
        // The window's first paint, as on screen.
        QCoreApplication::processEvents();
        state.PauseTiming();
        BenchData::closeWorkspaceWindows();
        state.ResumeTiming();
    }
    state.counters["points"] = double(tracks) * BenchData::SlicesPerTrack;
}
BENCHMARK(BM_CurrentDataTable)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
