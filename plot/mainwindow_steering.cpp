/*
 * Steers the sector or circle of the field plots by keyboard and finds the sector directions with
 * the highest count. The event filter sends steering keys on to the main window, whose
 * keyPressEvent changes the shared sectorPosition, sectorAngle or circleRadius and then has the
 * visible field plots recounted and redrawn. maxPlotNumber, maxDirections and maxIndex remember
 * the last search, so that repeating a digit walks through its ties until resetFindMax drops them.
 */
#include "app/mainwindow.h"

#include "measures/sectorcounts.h"
#include "measures/trackmeasures.h"
#include "plot/cplot.h"
#include "plot/fieldsteering.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>

#include <algorithm>
#include <limits>

// Keyboard steering of the sector and circular fields of the last field
// request, and find-maximum.

FieldKeyForwarder::FieldKeyForwarder(MainWindow *window)
    : QObject(window), window(window)
{
}

bool FieldKeyForwarder::isSteeringKey(int fieldMode, int key)
{
    switch (fieldMode) {
    case SectorFieldMode:
        return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up
                || key == Qt::Key_Down || (key >= Qt::Key_1 && key <= Qt::Key_4);
    case CircularFieldMode:
        return key == Qt::Key_Up || key == Qt::Key_Down;
    default:
        return false;
    }
}

bool fieldsTakeSteeringKeys(const MainWindow &window)
{
    // The walk goes from the focus widget up through its parents, and the first plot, frame,
    // workspace or main window it meets decides.
    QWidget *focus = window.focusWidget();
    for (QWidget *widget = focus; widget; widget = widget->parentWidget()) {
        if (qobject_cast<CPlot *>(widget))
            return true;
        // The frame of a workspace window, or the widget inside it.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(widget))
            return qobject_cast<CPlot *>(frame->widget()) != nullptr;
        if (widget == window.workspace)
            return true;
        if (widget == &window)
            return widget == focus;
    }
    // Without a focus widget the loop does not run and the fields take the keys.
    return !focus;
}

bool FieldKeyForwarder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Returning false lets the watched object handle the key itself.
    if (!isSteeringKey(window->fieldMode, key->key()) || !fieldsTakeSteeringKeys(*window))
        return false;
    // With no field plot left the workspace may scroll as usual.
    const auto &plots = window->fieldPlots;
    if (std::none_of(plots.cbegin(), plots.cend(),
                     [](const QPointer<CPlot> &plot) { return !plot.isNull(); }))
        return false;

    // sendEvent delivers before it returns and does not take the event over, so a local copy is
    // enough. The copy has its own accepted flag, apart from that of the original.
    QKeyEvent forwarded(key->type(), key->key(), key->modifiers(), key->text(),
                        key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(window, &forwarded);
    // Accepted, so the event goes no further up to the main window again.
    key->accept();
    return true;
}

void MainWindow::resetFindMax()
{
    // Plots are numbered from 1, so -1 matches no digit. maxIndex can keep its old value because
    // the next search sets it to 0.
    maxPlotNumber = -1;
    maxDirections.clear();
}

// The field plots that may be touched: the guard drops a deleted plot, the
// workspace check one that was closed but not yet deleted.
static void pruneFieldPlots(QList<QPointer<CPlot>> &plots, const QList<QWidget *> &windows)
{
    const QSet<QWidget *> open(windows.cbegin(), windows.cend());
    // The remaining plots keep their order, which the digit keys rely on.
    plots.erase(std::remove_if(plots.begin(), plots.end(),
                               [&open](const QPointer<CPlot> &plot) {
                                   return plot.isNull() || !open.contains(plot.data());
                               }),
                plots.end());
}

void MainWindow::updateSectorCounts()
{
    for (const QPointer<CPlot> &plot : qAsConst(fieldPlots)) {
        // A hidden plot keeps its old drawing until a later call finds it visible.
        if (!plot || !plot->isVisible())
            continue;
        const int count = plot->getTrackCount();
        const int inside = countEndpointsInSector(sectorPosition, sectorAngle, plot->getPoints(),
                                                  plot->getTrackLengths(), count);
        plot->drawSectorField(sectorPosition, sectorAngle, inside, count - inside);
    }
}

// Redraws the circle of every visible field plot with the current radius.
static void updateCircleCounts(const QList<QPointer<CPlot>> &plots, int radius)
{
    for (const QPointer<CPlot> &plot : plots) {
        if (!plot || !plot->isVisible())
            continue;
        const int count = plot->getTrackCount();
        const int inside = countEndpointsInCircle(radius, plot->getPoints(),
                                                  plot->getTrackLengths(), count);
        plot->drawCircularField(radius, inside, count - inside);
    }
}

void MainWindow::findMaxClicked(int currentPlot)
{
    // Turns the number counted from 1 into a list index; a number beyond the list gives no plot,
    // and the direction stays as it is.
    CPlot *plot = currentPlot >= 1 && currentPlot <= fieldPlots.size()
            ? fieldPlots.at(currentPlot - 1).data()
            : nullptr;
    if (plot && plot->isVisible()) {
        // With the ties 40, 41 and 200, pressing the digit four times gives 40, 41, 200 and 40
        // again.
        if (currentPlot == maxPlotNumber && !maxDirections.isEmpty()) {
            // The same digit again steps through the tied directions.
            maxIndex = maxIndex + 1 < maxDirections.size() ? maxIndex + 1 : 0;
            sectorPosition = maxDirections.at(maxIndex);
        } else {
            maxIndex = 0;
            maxPlotNumber = currentPlot;
            maxDirections.clear();
            int best = 0;
            const QVector<int> counts =
                    SectorCounter(plot->getPoints(), plot->getTrackLengths(),
                                  plot->getTrackCount())
                            .countsAtAllPositions(sectorAngle);
            // A higher count starts the list anew and an equal one joins it: counts of 0, 2, 2, 1
            // and then zeros leave directions 1 and 2. As best starts at 0, a plot with no hits
            // ties in all directions, so the list is not empty when its first entry is taken.
            for (int direction = 0; direction < 360; ++direction) {
                const int count = counts.at(direction);
                if (count > best) {
                    maxDirections = {direction};
                    best = count;
                } else if (count == best) {
                    maxDirections.append(direction);
                }
            }
            sectorPosition = maxDirections.first();
        }
    }
    setFocus(Qt::OtherFocusReason);
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    if (!fieldsTakeSteeringKeys(*this)) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    // Done before a digit is looked up: once the first of three plots is closed, key 1 means the
    // former second one.
    pruneFieldPlots(fieldPlots, workspaceWidgets());
    const int key = event->key();

    if (fieldMode == SectorFieldMode && !fieldPlots.isEmpty()) {
        bool handled = true;
        switch (key) {
        case Qt::Key_1:
        case Qt::Key_2:
        case Qt::Key_3:
        case Qt::Key_4:
            // The digit key codes are consecutive, so the difference is 1 to 4.
            findMaxClicked(key - Qt::Key_0);
            break;
        case Qt::Key_Left:
            // Wraps from 359 to 0, as Key_Right wraps from 0 to 359. Turning keeps the found ties,
            // so the same digit then goes on to the next of them.
            sectorPosition = (sectorPosition + 1) % 360;
            break;
        case Qt::Key_Right:
            sectorPosition = sectorPosition - 1 < 0 ? 359 : sectorPosition - 1;
            break;
        case Qt::Key_Up:
            // The ties were counted for the old angle and no longer hold, so both angle keys drop
            // them. The angle stays within 1 to 180.
            sectorAngle = qMax(sectorAngle - 1, 1);
            resetFindMax();
            break;
        case Qt::Key_Down:
            sectorAngle = qMin(sectorAngle + 1, 180);
            resetFindMax();
            break;
        default:
            handled = false;
            QMainWindow::keyPressEvent(event);
        }
        if (handled)
            repaint();
        // Runs after any key in this mode, even one passed on to QMainWindow.
        updateSectorCounts();
    } else if (fieldMode == CircularFieldMode && !fieldPlots.isEmpty()) {
        if (key == Qt::Key_Up) {
            // A radius typed at the int limit stays there.
            if (circleRadius < std::numeric_limits<int>::max())
                ++circleRadius;
            repaint();
        } else if (key == Qt::Key_Down) {
            // The radius does not shrink below 1.
            circleRadius = qMax(circleRadius - 1, 1);
            repaint();
        } else {
            QMainWindow::keyPressEvent(event);
        }
        updateCircleCounts(fieldPlots, circleRadius);
    }
    // Otherwise there is nothing to steer and the key is dropped.
}
