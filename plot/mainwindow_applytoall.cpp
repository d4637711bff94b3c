#include "app/mainwindow.h"

#include "plot/cplot.h"
#include "workspace/cworkspacewidget.h"

#include <QPointer>

// Carrying the values of one plot's edit dialog, or the shared plot
// settings, into every open plot of a kind.

namespace {

// The open plots whose window kind passes `wanted`, in creation order.
// Guarded, so a window that goes away during the walk is passed by.
template <typename Wanted>
QList<QPointer<CPlot>> plotsOfKind(const QList<QWidget *> &widgets, Wanted wanted)
{
    QList<QPointer<CPlot>> plots;
    for (QWidget *widget : widgets) {
        auto *window = dynamic_cast<CWorkspaceWidget *>(widget);
        if (!window || !wanted(window->widgetKind()))
            continue;
        // Only plots and diagrams are CPlots; other kinds are never written.
        if (auto *plot = qobject_cast<CPlot *>(widget))
            plots.append(plot);
    }
    return plots;
}

template <typename Write>
void writeEach(const QList<QWidget *> &widgets, int windowKind, Write write)
{
    const auto plots =
        plotsOfKind(widgets, [windowKind](int kind) { return kind == windowKind; });
    for (const QPointer<CPlot> &plot : plots) {
        if (!plot)
            continue;
        write(*plot);
        plot->replotData(ThisPlotOnly);
    }
}

} // namespace

void MainWindow::applyMarkingToAll(int markingMode, double markingThreshold,
                                   QColor markingColor1, QColor markingColor2, int windowKind)
{
    writeEach(workspaceWidgets(), windowKind, [&](CPlot &plot) {
        plot.markingMode = MarkingMode(markingMode);
        plot.markingThreshold = markingThreshold;
        plot.markingColor1 = markingColor1;
        plot.markingColor2 = markingColor2;
    });
}

void MainWindow::applyLabelsToAll(QString xAxisTitle, QString yAxisTitle, QString plotTitle,
                                  int windowKind)
{
    writeEach(workspaceWidgets(), windowKind, [&](CPlot &plot) {
        plot.xAxisTitle = xAxisTitle;
        plot.yAxisTitle = yAxisTitle;
        plot.plotTitle = plotTitle;
    });
}

void MainWindow::applyScalingToAll(int xMin, int xMax, double xStep, int yMin, int yMax,
                                   double yStep, int plotWidth, int plotHeight, int windowKind)
{
    writeEach(workspaceWidgets(), windowKind, [&](CPlot &plot) {
        plot.xMin = xMin;
        plot.xMax = xMax;
        plot.xStep = xStep;
        plot.yMin = yMin;
        plot.yMax = yMax;
        plot.yStep = yStep;
        plot.plotWidth = plotWidth;
        plot.plotHeight = plotHeight;
    });
}

void MainWindow::applyPlotSettingsToAll()
{
    const auto plots = plotsOfKind(workspaceWidgets(), [](int kind) {
        return kind == PlotWindow || kind == DiagramWindow;
    });
    for (const QPointer<CPlot> &plot : plots) {
        if (!plot)
            continue;
        plot->copyPlotSettings();
        plot->replotData(ThisPlotOnly);
    }
}
