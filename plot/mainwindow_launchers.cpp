/*
 * Opens a track plot for each selected dataset, either plain or with a sector or circle drawn over
 * it. plotSelected picks the launcher, each launcher goes through forEachLaunchedDataset, and
 * newTrackPlot fills the plot before it is added to the workspace and shown. Field launchers also
 * set fieldMode and refill fieldPlots, the state that the steering keys work on later.
 */
#include "app/mainwindow.h"

#include "app/helddialog.h"
#include "measures/trackmeasures.h"
#include "plot/cplot.h"
#include "plot/cplotsdlg.h"
#include "plot/fieldsteering.h"
#include "plot/selecteddatasets.h"

#include <QListWidget>
#include <QMdiArea>

#include <functional>

// The plot launchers and the life cycle of the field plot dialog.

namespace {

// The launchers report over the field plot dialog while it is on screen.
void forEachLaunchedDataset(MainWindow *window, const std::function<void()> &before,
                            const std::function<void(QListWidgetItem *,
                                                     const LaunchedDataset &)> &open)
{
    // Wraps the plain before step in one that returns true, so a launcher cannot call the request
    // off there. The lambda holds a reference to before, which is good only until this function
    // returns, so it must not be kept for later.
    forEachSelectedDataset(window, shownDialog(window->plotsDlg),
                           [&before] {
                               before();
                               return true;
                           },
                           open);
}

} // namespace

// A selection that matches none of the three words does nothing.
void MainWindow::plotSelected(QString selection, int, int)
{
    // The dialog has stored the sector or circle already; the two numbers
    // only echo it.
    if (selection == QLatin1String("plotData"))
        plotData();
    else if (selection == QLatin1String("sectorField"))
        plotSectorFieldData();
    else if (selection == QLatin1String("circularField"))
        plotCircularFieldData();
}

// A new plot of one dataset with its tracks drawn; a field plot joins the
// steered ones.
static CPlot *newTrackPlot(MainWindow *window, QListWidgetItem *item,
                           const LaunchedDataset &dataset, FieldType fieldType)
{
    auto *plot = new CPlot(window);
    plot->setDatasetInfo(window->calibrationHash.value(item),
                         window->timeIntervalHash.value(item),
                         window->lengthUnitHash.value(item), window->timeUnitHash.value(item));
    // The order of appending matters: the digit keys of the sector mode pick plots by their
    // position in this list.
    if (fieldType != NoFieldType)
        window->fieldPlots.append(plot);
    plot->setPlotName(dataset.name);
    plot->setTrackData(dataset.points, dataset.trackLengths, dataset.trackCount,
                       window->lengthUnitHash.value(item), window->timeIntervalHash.value(item),
                       fieldType);
    return plot;
}

// Leaves fieldMode and fieldPlots as they are, so field plots opened earlier can still be steered.
void MainWindow::plotData()
{
    forEachLaunchedDataset(
            this, [this] { resetFindMax(); },
            [this](QListWidgetItem *item, const LaunchedDataset &dataset) {
                CPlot *plot = newTrackPlot(this, item, dataset, NoFieldType);
                addWorkspaceWindow(plot);
                plot->show();
            });
}

void MainWindow::plotSectorFieldData()
{
    // The mode changes even when the request stops at its checks.
    fieldMode = SectorFieldMode;
    // The remembered directions belong to the plots of the previous request and must not be
    // stepped through on the new ones.
    resetFindMax();

    forEachLaunchedDataset(
            this, [this] { fieldPlots.clear(); },
            [this](QListWidgetItem *item, const LaunchedDataset &dataset) {
                CPlot *plot = newTrackPlot(this, item, dataset, SectorFieldType);
                // Every track counts as either inside or outside: with 30 tracks and 12 inside, 18
                // are passed as outside.
                const int inside = countEndpointsInSector(sectorPosition, sectorAngle,
                                                          dataset.points, dataset.trackLengths,
                                                          dataset.trackCount);
                plot->drawSectorField(sectorPosition, sectorAngle, inside,
                                      dataset.trackCount - inside);
                addWorkspaceWindow(plot);
                plot->show();
            });
}

// As for the sector, the mode is set at once while the list is cleared in the before step.
void MainWindow::plotCircularFieldData()
{
    fieldMode = CircularFieldMode;

    forEachLaunchedDataset(
            this, [this] { fieldPlots.clear(); },
            [this](QListWidgetItem *item, const LaunchedDataset &dataset) {
                const int inside = countEndpointsInCircle(circleRadius, dataset.points,
                                                          dataset.trackLengths,
                                                          dataset.trackCount);
                CPlot *plot = newTrackPlot(this, item, dataset, CircularFieldType);
                plot->drawCircularField(circleRadius, inside, dataset.trackCount - inside);
                addWorkspaceWindow(plot);
                plot->show();
            });
}

void MainWindow::showPlotFeatures()
{
    openHeldDialog(plotsDlg, this, workspace);
}

// Acts on the same plotsDlg that showPlotFeatures opens and the launchers use as message parent.
void MainWindow::plotsDialogClosed()
{
    releaseHeldDialog(plotsDlg);
}
