// Replay steps and image export of plots of 10,000 tracks.

#include "benchdata.h"

#include "app/mainwindow.h"
#include "plot/cplot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The launcher's plot of the dataset: 0 a trajectory plot, 2 a sector
// field; null (and the benchmark failed) when it did not open whole.
CPlot *openPlot(benchmark::State &state, int tracks, int kind)
{
    MainWindow &window = BenchData::mainWindow();
    BenchData::closeWorkspaceWindows();
    BenchData::selectDataset(tracks);
    if (kind == SectorField)
        window.plotSectorFieldData();
    else
        window.plotData();
    QCoreApplication::processEvents();
    const QList<QWidget *> windows = window.workspaceWidgets();
    CPlot *plot = windows.isEmpty() ? nullptr : qobject_cast<CPlot *>(windows.last());
    if (!plot || plot->getTrackCount() != tracks || int(plot->plotKind) != kind) {
        state.SkipWithError("the plot did not open");
        return nullptr;
    }
    return plot;
}

// Painted as the screen would, into an offscreen image.
void paint(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    widget->render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

// One timer step of a replay playing forward, with the paint of the new
// frame. Each run steps through every frame once (1 to 100), so the figure
// is the mean over the frames.
void BM_AnimationFrame(benchmark::State &state)
{
    const int tracks = int(state.range(0));
    const int kind = int(state.range(1));
    CPlot *plot = openPlot(state, tracks, kind);
    if (!plot)
        return;
    plot->animatePlotSlot();
    plot->animationDirection = 1;
    for (auto _ : state) {
        plot->plotAnimation();
        paint(plot);
    }
    state.counters["tracks"] = tracks;
    state.counters["frames"] = plot->frameCount;
    BenchData::closeWorkspaceWindows();
}
BENCHMARK(BM_AnimationFrame)
        ->ArgNames({"tracks", "kind"})
        ->Args({10000, TrajectoryPlot})
        ->Args({10000, SectorField})
        ->Iterations(BenchData::SlicesPerTrack)
        ->Unit(benchmark::kMillisecond);

// One frame of a started animation painted again and again: the first
// frame (one point per track) or the last (every point of every track).
void paintOneFrame(benchmark::State &state, bool lastFrame)
{
    const int tracks = int(state.range(0));
    CPlot *plot = openPlot(state, tracks, int(state.range(1)));
    if (!plot)
        return;
    plot->animatePlotSlot();
    for (auto _ : state) {
        plot->setAnimationFrame(lastFrame ? plot->frameCount : 1);
        paint(plot);
    }
    state.counters["tracks"] = tracks;
    BenchData::closeWorkspaceWindows();
}

// The first frame alone: one point per track, the cheapest step.
void BM_AnimationFirstFrame(benchmark::State &state)
{
    paintOneFrame(state, false);
}
BENCHMARK(BM_AnimationFirstFrame)
        ->ArgNames({"tracks", "kind"})
        ->Args({10000, TrajectoryPlot})
        ->Args({10000, SectorField})
        ->Unit(benchmark::kMillisecond);

// The last frame alone: every point of every track, the slowest step.
void BM_AnimationLastFrame(benchmark::State &state)
{
    paintOneFrame(state, true);
}
BENCHMARK(BM_AnimationLastFrame)
        ->ArgNames({"tracks", "kind"})
        ->Args({10000, TrajectoryPlot})
        ->Args({10000, SectorField})
        ->Unit(benchmark::kMillisecond);

// "Save plot" of a shown 800 x 800 trajectory plot after its file is
// chosen: the grab of the widget and the PNG written.
void BM_ExportImage(benchmark::State &state)
{
    const int tracks = int(state.range(0));
    CPlot *plot = openPlot(state, tracks, TrajectoryPlot);
    if (!plot)
        return;
    plot->plotWidth = plot->plotHeight = 800;
    plot->replotData(ThisPlotOnly);
    paint(plot);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("plot.png"));
    for (auto _ : state) {
        const QPixmap pixmap = plot->grab();
        if (!CPlot::writeImage(pixmap, path, QStringLiteral("png"))) {
            state.SkipWithError("the image was not written");
            break;
        }
    }
    state.counters["tracks"] = tracks;
    state.counters["bytes"] = QFileInfo(path).size();
    BenchData::closeWorkspaceWindows();
}
BENCHMARK(BM_ExportImage)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
