// The data tables of a dataset.

#include "benchwindows.h"

namespace {

// `show` on the selected dataset of state.range(0) tracks, until the table
// window has painted once; `rows` names what the table's rows are.
void timeDataTable(benchmark::State &state, void (MainWindow::*show)(), const char *rows)
{
    const int tracks = int(state.range(0));
    BenchData::selectDataset(tracks);
    MainWindow &window = BenchData::mainWindow();
    BenchData::timeWindowOpening(state, [&window, show] { (window.*show)(); });
    state.counters[rows] = double(tracks) * BenchData::SlicesPerTrack;
}

void BM_CurrentDataTable(benchmark::State &state)
{
    timeDataTable(state, &MainWindow::showCurrentData, "points");
}
BENCHMARK(BM_CurrentDataTable)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_OriginalDataTable(benchmark::State &state)
{
    timeDataTable(state, &MainWindow::showOriginalData, "rows");
}
BENCHMARK(BM_OriginalDataTable)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);

} // namespace
