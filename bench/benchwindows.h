#ifndef BENCHWINDOWS_H
#define BENCHWINDOWS_H

#include "benchdata.h"

#include "app/mainwindow.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <functional>

namespace BenchData {

// Times `open` on the main window until the workspace window it opened has
// painted once, as on screen; closing it again is not timed.
inline void timeWindowOpening(benchmark::State &state, const std::function<void()> &open)
{
    MainWindow &window = mainWindow();
    closeWorkspaceWindows();
    for (auto _ : state) {
        open();
        if (window.workspaceWidgets().isEmpty()) {
            state.SkipWithError("no window opened");
            break;
        }
        QCoreApplication::processEvents();
        state.PauseTiming();
        closeWorkspaceWindows();
        state.ResumeTiming();
    }
}

} // namespace BenchData

#endif // BENCHWINDOWS_H
