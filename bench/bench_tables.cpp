// The data tables of a dataset.

#include "benchwindows.h"

namespace {

// "Current data" on the selected dataset, until the table window has
// painted once.
void BM_CurrentDataTable(benchmark::State &state)
{
    const int tracks = int(state.range(0));
    BenchData::selectDataset(tracks);
    MainWindow &window = BenchData::mainWindow();
    BenchData::timeWindowOpening(state, [&window] { window.showCurrentData(); });
    state.counters["points"] = double(tracks) * BenchData::SlicesPerTrack;
}
BENCHMARK(BM_CurrentDataTable)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
