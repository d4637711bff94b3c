// The replay of a trajectory plot or field, frame by frame: frame f shows
// every track up to its f-th point.

#include "plot/cplot.h"

#include "plot/canimationcontrol.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

void CPlot::animatePlotSlot()
{
    // The old picture stays on screen until the first frame is drawn.
    removeAllItems();
    animationControl = new CAnimationControl(this, frameCount);
    placeBelowPlot(animationControl);
    animationControl->show();
    animating = true;
    showFramePoints(currentFrame);
}

// Beneath the plot's window where the screen has room, so the control does
// not cover the replay; elsewhere where the dialog would go by itself.
void CPlot::placeBelowPlot(QWidget *dialog)
{
    const QWidget *window = parentWidget() ? parentWidget() : this;
    const QPoint below = window->mapToGlobal(QPoint(0, window->height()));
    const QScreen *screen = QGuiApplication::screenAt(below);
    // Room for the title bar and border too.
    const QRect wanted(below, dialog->size() + QSize(16, 40));
    if (screen && screen->availableGeometry().contains(wanted))
        dialog->move(below);
}

void CPlot::startAnimation(int intervalMs, int direction)
{
    showFramePoints(currentFrame);
    animationDirection = direction;
    // Never leave two running.
    stopAnimationTimer();
    animationTimer = new QTimer(this);
    connect(animationTimer, &QTimer::timeout, this, &CPlot::plotAnimation);
    animationTimer->start(intervalMs);
}

void CPlot::plotAnimation()
{
    if (animationDirection < 0) {
        if (--currentFrame <= 0)
            currentFrame = frameCount;
    } else if (++currentFrame > frameCount) {
        currentFrame = 1;
    }
    showFramePoints(currentFrame);
    if (animationControl)
        animationControl->setSliderValue(currentFrame);
    drawAnimationFrame();
}

void CPlot::setAnimationFrame(int frame)
{
    showFramePoints(frame);
    currentFrame = frame;
    drawAnimationFrame();
}

void CPlot::showFramePoints(int frame)
{
    const int tracks = qMax(0, qMin(trackCount, trackLengths.size()));
    visibleCounts.clear();
    visibleCounts.reserve(tracks);
    for (int i = 0; i < tracks; ++i)
        visibleCounts.append(qMin(frame, trackLengths.at(i)));
}

void CPlot::drawAnimationFrame()
{
    removeAllItems();
    drawTrajectoryPlot();
    if (plotKind != SectorField && plotKind != CircularField)
        return;

    // The counts read only each track's last point, so the last visible
    // point of each track stands for its visible points; a track with none
    // is left out, as in the drawing.
    const int tracks = qMin(visibleCounts.size(), trackLengths.size());
    const qint64 available = points.size() / 2;
    QList<double> visible;
    QList<int> lengths;
    visible.reserve(2 * tracks);
    lengths.reserve(tracks);
    qint64 start = 0;
    for (int i = 0; i < tracks && start < available; ++i) {
        const int length = qMax(trackLengths.at(i), 0);
        const qint64 count = qMin<qint64>(qBound(0, visibleCounts.at(i), length),
                                          available - start);
        if (count > 0) {
            const int end = int(2 * (start + count - 1));
            visible << points.at(end) << points.at(end + 1);
            lengths << 1;
        }
        start += length;
    }
    drawFieldOverlay(visible, lengths);
}

void CPlot::endAnimation()
{
    if (animationControl) {
        // Called from the control's close event: it goes once that is over.
        animationControl->deleteLater();
        animationControl = nullptr;
    }
    animating = false;
    currentFrame = 0;
    // The last frame stays on screen; a plot closed before its first frame
    // would have nothing on it, so it gets all its points back now.
    if (itemList().isEmpty())
        replotData(ThisPlotOnly);
}

void CPlot::stopAnimationTimer()
{
    if (!animationTimer)
        return;
    animationTimer->stop();
    delete animationTimer;
    animationTimer = nullptr;
}
