// The plot options' Apply with plots open.

#include "benchdata.h"

#include "app/mainwindow.h"
#include "options/cplotdlg.h"
#include "plot/cplot.h"

#include <QCoreApplication>
#include <QImage>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

// "Apply settings" with the trajectory plot of one dataset open: every
// widget into the settings, then the plot copies them and is drawn again.
// Timed with the plot's render, as the screen would show it.
void BM_PlotOptionsApply(benchmark::State &state)
{
    const int tracks = int(state.range(0));
    MainWindow &window = BenchData::mainWindow();
    BenchData::closeWorkspaceWindows();
    BenchData::selectDataset(tracks);
    window.plotData();
    QCoreApplication::processEvents();
    const QList<QWidget *> windows = window.workspaceWidgets();
    auto *plot = windows.isEmpty() ? nullptr : qobject_cast<CPlot *>(windows.first());
    if (!plot || plot->getTrackCount() != tracks) {
        state.SkipWithError("no trajectory plot");
        return;
    }

    auto *dialog = new CPlotDlg(&window);
    auto *apply = dialog->findChild<QPushButton *>(QStringLiteral("ApplyButton"));
    QImage image(plot->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        apply->click();
        image.fill(Qt::white);
        plot->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    delete dialog;
    BenchData::closeWorkspaceWindows();
    state.counters["tracks"] = tracks;
}
BENCHMARK(BM_PlotOptionsApply)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
