// Drawing trajectory plots and steering sector fields.

#include "benchdata.h"

#include "app/mainwindow.h"
#include "plot/cplot.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

namespace {

// The plot drawn as the screen would show it, into an offscreen image.
QImage render(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    widget->render(&image);
    return image;
}

// The first picture of a benchmark, for a look by eye when asked for.
void keepSnapshot(const QImage &image, const char *name)
{
    const QByteArray dir = qgetenv("TANDREVO_BENCH_SNAPSHOTS");
    if (!dir.isEmpty())
        image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name)
                   + QLatin1String(".png"));
}

// A trajectory plot as the plot launcher builds it.
CPlot *openTrajectoryPlot(int tracks)
{
    const ProcessedDataset &data = BenchData::processedDataset(tracks);
    auto *plot = new CPlot(&BenchData::mainWindow());
    plot->setDatasetInfo(data.calibration, data.timeInterval, data.lengthUnit, data.timeUnit);
    plot->setPlotName(QStringLiteral("tracks_%1.txt").arg(tracks));
    plot->setTrackData(data.tracks.points, data.tracks.trackLengths, data.tracks.trackCount,
                       data.lengthUnit, data.timeInterval, 0);
    return plot;
}

void BM_TrajectoryPlotOpen(benchmark::State &state)
{
    const int tracks = int(state.range(0));
    BenchData::processedDataset(tracks);
    bool first = true;
    for (auto _ : state) {
        CPlot *plot = openTrajectoryPlot(tracks);
        const QImage image = render(plot);
        state.PauseTiming();
        if (first)
            keepSnapshot(image, "trajectory_open");
        first = false;
        delete plot;   // closing is not opening
        state.ResumeTiming();
    }
    state.counters["tracks"] = tracks;
}
BENCHMARK(BM_TrajectoryPlotOpen)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_TrajectoryPlotRedraw(benchmark::State &state)
{
    const int tracks = int(state.range(0));
    CPlot *plot = openTrajectoryPlot(tracks);
    render(plot);
    for (auto _ : state) {
        plot->replotData(ThisPlotOnly);
        const QImage image = render(plot);
        benchmark::DoNotOptimize(image.constBits());
    }
    keepSnapshot(render(plot), "trajectory_redraw");
    delete plot;
    state.counters["tracks"] = tracks;
}
BENCHMARK(BM_TrajectoryPlotRedraw)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// A sector field plot of the dataset, opened by the field launcher and
// painted once.
// Opens a sector field of the dataset of `tracks` tracks; marks the
// benchmark as failed and gives null when it did not open whole.
CPlot *openSectorField(benchmark::State &state, int tracks)
{
    MainWindow &window = BenchData::mainWindow();
    BenchData::closeWorkspaceWindows();
    BenchData::selectDataset(tracks);
    window.plotSectorFieldData();
    QCoreApplication::processEvents();
    CPlot *plot = window.fieldPlots.value(0).data();
    if (!plot || plot->getTrackCount() != tracks) {
        state.SkipWithError("no sector field plot");
        return nullptr;
    }
    return plot;
}

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// One find-maximum of a new search: 360 sector counts.
void BM_FindMaximum(benchmark::State &state)
{
    const int tracks = int(state.range(0));
    MainWindow &window = BenchData::mainWindow();
    CPlot *plot = openSectorField(state, tracks);
    if (!plot)
        return;
    for (auto _ : state) {
        window.resetFindMax();
        window.findMaxClicked(1);
    }
    state.counters["tracks"] = tracks;
    state.counters["directions"] = window.maxDirections.size();
    BenchData::closeWorkspaceWindows();
}
BENCHMARK(BM_FindMaximum)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One Left key on an open sector field: the recount, the overlay redrawn
// and the plot painted again, as on screen.
void BM_SectorSteeringStep(benchmark::State &state)
{
    const int tracks = int(state.range(0));
    MainWindow &window = BenchData::mainWindow();
    CPlot *plot = openSectorField(state, tracks);
    if (!plot)
        return;
    PaintCounter counter;
    plot->canvas()->installEventFilter(&counter);
    bool first = true;
    for (auto _ : state) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &key);
        QCoreApplication::processEvents();
        if (first) {
            state.PauseTiming();
            first = false;
            const int painted = counter.paints;
            keepSnapshot(plot->grab().toImage(), "sector_step");
            state.ResumeTiming();
            if (painted == 0) {
                state.SkipWithError("the plot was not painted again");
                break;
            }
        }
    }
    plot->canvas()->removeEventFilter(&counter);
    state.counters["tracks"] = tracks;
    state.counters["paints"]
            = benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
    BenchData::closeWorkspaceWindows();
}
BENCHMARK(BM_SectorSteeringStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
