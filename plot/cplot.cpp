/*
 * Keeps the state that track plots and diagrams share, offers it through a context menu and
 * redraws after an edit. A right click opens the menu, an action opens an edit dialog, the dialog
 * writes into the plot, and its signal leads to replotData, which clears and redraws the plot
 * before the main window carries the change to others. The order of the plotKind values matters:
 * those up to SectorField are track plots, those above are diagrams.
 */
#include "plot/cplot.h"

#include "app/mainwindow.h"
#include "measures/trackmeasures.h"
#include "plot/clabeldlg.h"
#include "plot/cmarkingdlg.h"
#include "plot/cscalingdlg.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include <qwt_plot_curve.h>
#include <qwt_plot_marker.h>

#include <cstdlib>
#include <limits>

CPlot::CPlot(MainWindow *window)
    : QwtPlot(nullptr), mainWindow(window)
{
    // Closing the window deletes the plot, and with it its child actions and dialogs.
    setAttribute(Qt::WA_DeleteOnClose);

    markingColor1 = Qt::black;
    markingColor2 = Qt::red;

    // Reads mainWindow, which the initialiser list has set by now.
    copyPlotSettings();

    auto makeAction = [this](const char *icon, const QString &text, void (CPlot::*slot)()) {
        // The plot is the parent of the action, so an action outlives the menus it is shown in.
        auto *action = new QAction(QIcon(QLatin1String(icon)), text, this);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    savePlotAction = makeAction(":/images/save.png", tr("Save plot"), &CPlot::exportPlotSlot);
    animatePlotAction =
        makeAction(":/images/animate.png", tr("Animate plot"), &CPlot::animatePlotSlot);
    scalePlotAction =
        makeAction(":/images/scale.png", tr("Scale plot"), &CPlot::showScaleOptionsSlot);
    labelPlotAction =
        makeAction(":/images/label.png", tr("Label plot"), &CPlot::showLabelOptionsSlot);
    setMarkingAction =
        makeAction(":/images/marking.png", tr("Set marking"), &CPlot::showMarkingOptionsSlot);
    saveSequenceAction = makeAction(":/images/save.png", tr("Save animation sequence"),
                                    &CPlot::saveAnimationSequence);

    setContentsMargins(8, 8, 8, 8);
    // The widget colour of the settings fills the area around the canvas.
    setAutoFillBackground(true);
    resize(500, 500);
}

CPlot::~CPlot()
{
    if (animationTimer) {
        animationTimer->stop();
        delete animationTimer;
        animationTimer = nullptr;
    }
}

int CPlot::widgetKind()
{
    return plotKind > SectorField ? DiagramWindow : PlotWindow;
}

void CPlot::copyPlotSettings()
{
    // Stands in when there is no main window; being static, it stays valid for the reference
    // below.
    static const PlotSettings defaults;
    const PlotSettings &s = mainWindow ? mainWindow->plotSettings : defaults;
    CPlotSettings &p = plotSettings;
    // The plot works on its own copy, so a later change of the main window's settings shows here
    // after another call. A setting missing from this list is not taken over.
    p.axisFont = s.axisFont;
    p.titleFont = s.titleFont;
    p.scaleFont = s.scaleFont;
    p.infoFont = s.infoFont;
    p.showOnlyEndpoints = s.showOnlyEndpoints;
    p.showCenterofMass = s.showCenterofMass;
    p.showPlotInfo = s.showPlotInfo;
    p.showDiagramInfo = s.showDiagramInfo;
    p.showAxisOnEachSide = s.showAxisOnEachSide;
    p.centerColor = s.centerColor;
    p.endpointColor = s.endpointColor;
    p.plotColor = s.plotColor;
    p.backgroundColor = s.backgroundColor;
    p.widgetColor = s.widgetColor;
    p.gridColor = s.gridColor;
    p.infoColor = s.infoColor;
    p.sectorColor = s.sectorColor;
    p.sectorLineWidth = s.sectorLineWidth;
    p.lineWidth = s.lineWidth;
    p.endPointSize = s.endPointSize;
    p.centerSize = s.centerSize;
    p.gridInterval = s.gridInterval;
    p.dgrmColorMode = s.dgrmColorMode;
    p.dgrmColorSelection1 = s.dgrmColorSelection1;
    p.dgrmColorSelection2 = s.dgrmColorSelection2;
    p.dgrmBgrColor = s.dgrmBgrColor;
    p.dgrmWidgetBgrColor = s.dgrmWidgetBgrColor;
    p.dgrmInfoColor = s.dgrmInfoColor;
}

void CPlot::setPlotName(const QString &name)
{
    plotName = name;
    setWindowTitle(name);
}

void CPlot::setDatasetInfo(double calibration, double interval, const QString &length,
                           const QString &time)
{
    datasetCalibration = calibration;
    datasetTimeInterval = interval;
    datasetLengthUnit = length;
    datasetTimeUnit = time;
}

// The extents are ints like the bounds; |INT_MIN| does not fit, so they are
// taken in 64 bits and kept at the int limit.
static int absoluteExtent(int a, int b)
{
    // Bounds of -300 and 200 give 300; INT_MIN gives 2147483648 here, which the next line lowers
    // to 2147483647.
    const qint64 e = qMax(std::llabs(qint64(a)), std::llabs(qint64(b)));
    return int(qMin<qint64>(e, std::numeric_limits<int>::max()));
}

int CPlot::xExtent() const
{
    return absoluteExtent(xMin, xMax);
}

int CPlot::yExtent() const
{
    return absoluteExtent(yMin, yMax);
}

int CPlot::maxExtent() const
{
    return qMax(xExtent(), yExtent());
}

void CPlot::removeAllItems()
{
    // Rtti_PlotItem matches items of all types, and true deletes them as well as detaching them.
    // The two pointers below would dangle if they were not cleared; another stored item pointer
    // would need the same.
    detachItems(QwtPlotItem::Rtti_PlotItem, true);
    infoMarker = nullptr;
    outlineCurve = nullptr;
}

void CPlot::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::RightButton)
        return;

    scalePlotAction->setEnabled(true);
    labelPlotAction->setEnabled(true);
    // Marking, animation and sequence need tracks, so a diagram shows these entries greyed out.
    const bool trackPlot = plotKind <= SectorField;
    setMarkingAction->setEnabled(trackPlot);
    animatePlotAction->setEnabled(trackPlot);
    saveSequenceAction->setEnabled(trackPlot);
    savePlotAction->setEnabled(true);

    QMenu menu(this);
    menu.addAction(scalePlotAction);
    menu.addAction(labelPlotAction);
    menu.addAction(setMarkingAction);
    menu.addAction(savePlotAction);
    menu.addAction(animatePlotAction);
    menu.addAction(saveSequenceAction);
    // exec returns once the menu is closed; the slot of a chosen action runs before that.
    menu.exec(QCursor::pos());
}

// The edit dialogs are window-modal, so the menu cannot open a second one
// while one is open.
void CPlot::showScaleOptionsSlot()
{
    // The pointer is kept so that scalingDialogClosed can discard the dialog. show() returns at
    // once, and the edits arrive later through replotData.
    scalingDialog = new CScalingDlg(this, plotKind <= SectorField);
    scalingDialog->show();
}

void CPlot::showLabelOptionsSlot()
{
    labelDialog = new CLabelDlg(this);
    labelDialog->show();
}

void CPlot::showMarkingOptionsSlot()
{
    markingDialog = new CMarkingDlg(this);
    markingDialog->show();
}

// Called from the dialogs' close events, so they go once the close is over.
void CPlot::scalingDialogClosed()
{
    // A second report finds null and does nothing.
    if (!scalingDialog)
        return;
    scalingDialog->deleteLater();
    // Cleared at once, although the dialog itself lives on until the event loop deletes it.
    scalingDialog = nullptr;
}

void CPlot::labelDialogClosed()
{
    if (!labelDialog)
        return;
    labelDialog->deleteLater();
    labelDialog = nullptr;
}

void CPlot::markingDialogClosed()
{
    if (!markingDialog)
        return;
    markingDialog->deleteLater();
    markingDialog = nullptr;
}

void CPlot::replotData(int allPlots)
{
    if (plotKind > SectorField) {
        // Drawing adds new items, so the old ones go first or they would pile up.
        removeAllItems();
        switch (plotKind) {
        case RoseDiagram:
            drawRoseDiagram();
            break;
        case BarDiagram:
            drawBarDiagram();
            break;
        case CircularDiagram:
            drawCircularDiagram();
            break;
        case DensityDiagram:
            drawDensityDiagram();
            break;
        default:
            break;
        }
    } else {
        removeAllItems();
        drawTrajectoryPlot();
        // The overlay counts the end points of the same tracks; for kinds other than the sector
        // and circular fields it returns without drawing.
        drawFieldOverlay(points, trackLengths);
    }

    // The codes are ordered: ThisPlotOnly and anything below it stop here, higher ones name what
    // to share.
    if (allPlots <= ThisPlotOnly || !mainWindow)
        return;
    const int kind = widgetKind();
    if (allPlots == ScalingToAll) {
        // The plot's own members are passed on, so the dialog must have written them before it
        // emits its signal.
        mainWindow->applyScalingToAll(xMin, xMax, xStep, yMin, yMax, yStep, plotWidth,
                                      plotHeight, kind);
    } else if (allPlots == MarkingToAll) {
        mainWindow->applyMarkingToAll(markingMode, markingThreshold, markingColor1,
                                      markingColor2, kind);
    } else {
        // Any other code above ThisPlotOnly is taken as labels.
        mainWindow->applyLabelsToAll(xAxisTitle, yAxisTitle, plotTitle, kind);
    }
}

void CPlot::drawFieldOverlay(const QList<double> &trackPoints, const QList<int> &lengths)
{
    if (plotKind != SectorField && plotKind != CircularField)
        return;
    QList<double> keptPoints;
    QList<int> keptLengths;
    const int kept = keepDrawnTracks(trackPoints, lengths, trackCount, keptPoints, keptLengths);
    if (plotKind == SectorField) {
        const int n = countEndpointsInSector(sectorPosition, sectorAngle, keptPoints, keptLengths,
                                             kept);
        // The last two numbers are the tracks ending inside and outside the sector: with 12 kept
        // and 5 inside, they are 5 and 7.
        drawSectorField(sectorPosition, sectorAngle, n, kept - n);
    } else {
        const int n = countEndpointsInCircle(circleRadius, keptPoints, keptLengths, kept);
        drawCircularField(circleRadius, n, kept - n);
    }
}

// Fills the kept lists with the tracks that have points and returns their number. Points lie track
// after track, two values each, and lengths counts points. With lengths 3, 0, 4 and 10 values,
// that is 5 points, the first track keeps 3, the second is dropped, the third is cut to 2, and the
// result is 2.
int CPlot::keepDrawnTracks(const QList<double> &trackPoints, const QList<int> &lengths, int count,
                           QList<double> &keptPoints, QList<int> &keptLengths)
{
    // The usual case, every track with points that exist: share the lists.
    qint64 total = 0;
    bool whole = count >= 0 && count <= lengths.size();
    for (int i = 0; whole && i < count; ++i) {
        whole = lengths.at(i) >= 1;
        total += lengths.at(i);
    }
    // Two values per point, summed in 64 bits so that large lengths cannot overflow.
    if (whole && 2 * total <= trackPoints.size()) {
        keptPoints = trackPoints;
        keptLengths = lengths;
        // The shared lists may hold more than count tracks, so callers must go by the returned
        // number and not by the size of keptLengths.
        return count;
    }

    keptPoints.clear();
    keptLengths.clear();
    const qint64 available = trackPoints.size() / 2;
    qint64 next = 0;
    for (int i = 0; i < qMin(count, lengths.size()) && next < available; ++i) {
        // A negative length counts as 0, and a track that runs past the data is cut to the points
        // left.
        const int n = int(qMin<qint64>(qMax(lengths.at(i), 0), available - next));
        if (n > 0) {
            keptLengths.append(n);
            for (qint64 k = 2 * next; k < 2 * (next + n); ++k)
                keptPoints.append(trackPoints.at(int(k)));
        }
        // Advances by the stated length, not the cut one; after a cut this reaches the end of the
        // data and ends the loop.
        next += qMax(lengths.at(i), 0);
    }
    return keptLengths.size();
}

void CPlot::applyPlotSize()
{
    // The cap applies to the window alone; plotWidth and plotHeight keep their values.
    MainWindow::resizeWorkspaceWindow(
            this, QSize(qMin(plotWidth, MaxPlotSide), qMin(plotHeight, MaxPlotSide)));
}
