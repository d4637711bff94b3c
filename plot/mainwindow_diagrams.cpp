/*
 * Opens a diagram, and if asked a table of the same values, for each selected dataset.
 * diagramSelected turns the selection word into a DiagramRequest, which picks the parameter check,
 * the calculation, the texts and the way the plot is filled. The checks sit in the first callback
 * given to forEachSelectedDataset and the work on one dataset in the second. The diagram dialog is
 * held in diagramsDlg, which also supplies the parent for messages.
 */
#include "app/mainwindow.h"

#include "app/helddialog.h"
#include "measures/diagrambins.h"
#include "measures/trackmeasures.h"
#include "plot/cdiagramsdlg.h"
#include "plot/cplot.h"
#include "plot/diagramtable.h"
#include "plot/selecteddatasets.h"
#include "workspace/resultwindow.h"

#include <QMdiArea>
#include <QMessageBox>

#include <cmath>

// The diagrams of the selected datasets and the life cycle of the diagram
// dialog.

namespace {

// The values before UnknownRequest are indexes into Texts, so a new kind needs its entry at the
// same position there.
enum DiagramRequest { Histogram, Rose, Circular, Density, Velocity, UnknownRequest };

// What each request opens: the plot and table titles are followed by the
// dataset's name; table row i is numbered firstNumber + i.
struct DiagramTexts
{
    const char *key;
    const char *plotTitle;
    const char *tableTitle;
    const char *numberHeader;
    int firstNumber;
};

// One row for each DiagramRequest in the enum's order, and none for UnknownRequest, which must not
// be used as an index. The number headers are only marked for translation here; tr() looks them up
// when the table is made.
const DiagramTexts Texts[] = {
    {"histogram", "Histogram for ", "Histogram data for ", QT_TRANSLATE_NOOP("MainWindow", "Bin"),
     1},
    {"rose", "Rose plot for ", "Rose plot data for ", QT_TRANSLATE_NOOP("MainWindow", "Leaf"), 1},
    {"circular", "Circular plot for ", "Circular plot data for ",
     QT_TRANSLATE_NOOP("MainWindow", "Bin"), 1},
    {"density", "Density plot for ", "Densitiy plot data for ",
     QT_TRANSLATE_NOOP("MainWindow", "Interiour angle"), 0},
    {"velocity", "Velocity plot for ", "Velocity plot data for ",
     QT_TRANSLATE_NOOP("MainWindow", "Bin"), 1},
};

DiagramRequest diagramRequest(const QString &selection)
{
    // The loop stops short of UnknownRequest, so a word that matches no key ends up as that value.
    for (int i = Histogram; i < UnknownRequest; ++i) {
        if (selection == QLatin1String(Texts[i].key))
            return DiagramRequest(i);
    }
    return UnknownRequest;
}

// The dialog sends only sound parameters; a direct caller may not.
bool parametersUsable(DiagramRequest request, int rangeInterval, double binWidth)
{
    switch (request) {
    case Histogram:
    case Rose:
    case Circular:
        // The first test also guards the division: an interval of 0 never reaches the remainder.
        // 45 passes because it cuts the circle into 8 whole steps, while 50 leaves 10 degrees over
        // and is refused.
        return rangeInterval >= 1 && 360 % rangeInterval == 0;
    case Velocity:
        // An infinite width would pass the second test alone, so it is refused by the first.
        return std::isfinite(binWidth) && binWidth > 0;
    case Density:
        return true;
    case UnknownRequest:
        break;
    }
    return false;
}

// A velocity diagram's bins; invalid when no axis holds the velocities.
VelocityBins velocityDiagramBins(const LaunchedDataset &dataset, double timeInterval,
                                 double binWidth)
{
    QList<double> xValues;
    QList<double> yValues;
    splitXY(xValues, yValues, dataset.points, dataset.trackLengths, dataset.trackCount);
    const QString kind = QStringLiteral("velocity");
    // The summary and the series below are taken from the same points, kind and time interval, so
    // the two summary values handed to velocityBins belong to the series being binned.
    const SeriesStats summary = seriesSummary(kind, xValues, yValues, dataset.trackLengths,
                                              dataset.trackCount, timeInterval);
    return velocityBins(trackSeries(kind, xValues, yValues, dataset.trackLengths,
                                    dataset.trackCount, timeInterval),
                        summary.at(0), summary.at(1), binWidth);
}

} // namespace

// param1 goes to the density and direction calculations, param2 is the degree interval of the
// histogram, rose and circular diagrams, and param3 is the bin width of the velocity diagram.
// Parameters a request does not use are not checked.
void MainWindow::diagramSelected(QString selection, int param1, int param2, double param3,
                                 bool dataTable)
{
    const DiagramRequest request = diagramRequest(selection);
    QWidget *reportParent = shownDialog(diagramsDlg);

    forEachSelectedDataset(
            this, reportParent,
            [&] {
                if (request == UnknownRequest || !parametersUsable(request, param2, param3))
                    return false;
                // Reset only once the request has passed, so a refused one leaves the last
                // find-maximum result alone.
                resetFindMax();
                return true;
            },
            [&](QListWidgetItem *item, const LaunchedDataset &dataset) {
                QList<double> values;
                VelocityBins velocity;
                if (request == Velocity) {
                    velocity = velocityDiagramBins(dataset, timeIntervalHash.value(item), param3);
                    if (!velocity.valid) {
                        // A tiny time interval can make velocities no axis holds.
                        QMessageBox::information(reportParent, QStringLiteral("Range error"),
                                                 QStringLiteral("Velocities of ") + dataset.name
                                                 + QStringLiteral(" are out of range"));
                        // Leaves before any window is made, so this dataset gets neither plot nor
                        // table.
                        return;
                    }
                    values = velocity.bins;
                } else if (request == Density) {
                    values = densityValues(param1, dataset.points, dataset.trackLengths,
                                           dataset.trackCount);
                } else {
                    // Histogram, rose and circular plots share these bins and differ only in how
                    // they are drawn below.
                    values = directionBins(param1, param2, dataset.points, dataset.trackLengths,
                                           dataset.trackCount);
                }

                const DiagramTexts &texts = Texts[request];
                const QString lengthUnit = lengthUnitHash.value(item);
                const QString timeUnit = timeUnitHash.value(item);
                auto *plot = new CPlot(this);
                plot->setDatasetInfo(calibrationHash.value(item), timeIntervalHash.value(item),
                                     lengthUnit, timeUnit);
                plot->setPlotName(QLatin1String(texts.plotTitle) + dataset.name);
                switch (request) {
                case Histogram:
                    // Takes the same argument order as the velocity call below: width, a value
                    // that is 0 there, span, low and high end. An interval of 30 thus gives bars
                    // 30 wide on an axis from 0 to 360.
                    plot->setBarDiagram(values, param2, param1, 360, 0, 360,
                                        QStringLiteral("x axis [deg]"),
                                        QStringLiteral("y axis [counts]"));
                    break;
                case Rose:
                    plot->setRoseDiagram(values, param2, param1);
                    break;
                case Circular:
                    plot->setCircularDiagram(values, param2, param1);
                    break;
                case Density:
                    plot->setDensityDiagram(values);
                    break;
                default:
                    // Only Velocity comes here, since parametersUsable refuses UnknownRequest.
                    // Width and range come from the computed bins, not from param3. With the units
                    // "mm" and "s" the axis reads "x axis [mm/s]".
                    plot->setBarDiagram(values, velocity.width, 0, velocity.span, velocity.lo,
                                        velocity.hi,
                                        QStringLiteral("x axis [") + lengthUnit
                                                + QLatin1Char('/') + timeUnit
                                                + QLatin1Char(']'),
                                        QStringLiteral("y axis [counts]"));
                    break;
                }
                addWorkspaceWindow(plot);
                plot->show();

                if (dataTable) {
                    // The table gets the very list that was plotted. Its first row is numbered 0
                    // for a density plot and 1 for the other kinds.
                    ResultWindow *table = diagramTable(
                            this, QLatin1String(texts.tableTitle) + dataset.name,
                            tr(texts.numberHeader), tr("Number of counts"), texts.firstNumber,
                            values);
                    addWorkspaceWindow(table);
                    table->show();
                }
            });
}

void MainWindow::showDiagramFeatures()
{
    openHeldDialog(diagramsDlg, this, workspace);
}

void MainWindow::digramsDialogClosed()
{
    releaseHeldDialog(diagramsDlg);
}
