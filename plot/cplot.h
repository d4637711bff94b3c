#ifndef CPLOT_H
#define CPLOT_H

#include "workspace/cworkspacewidget.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

#include <qwt_plot.h>

class QAction;
class QMouseEvent;
class QPixmap;
class QTimer;
class QwtPlotCurve;
class QwtPlotMarker;
class QwtSymbol;

class CAnimationControl;
class CLabelDlg;
class CMarkingDlg;
class CScalingDlg;
class MainWindow;
struct ImageTarget;

// What a CPlot shows; a kind above SectorField is a diagram.
enum PlotKind {
    TrajectoryPlot = 0,
    CircularField = 1,
    SectorField = 2,
    RoseDiagram = 3,
    BarDiagram = 4,
    CircularDiagram = 5,
    DensityDiagram = 6
};

// How a trajectory plot colours its tracks; the index of the marking
// dialog's mode list.
enum MarkingMode {
    NoMarking = 0,
    MarkUpDown = 1,
    MarkLeftRight = 2,
    MarkAccumulated = 3,
    MarkEuclid = 4,
    MarkFasterSlower = 5,
    MarkDirectness = 6
};

// Which open windows a redraw is handed on to.
enum ReplotScope {
    ThisPlotOnly = 0,
    ScalingToAll = 1,
    MarkingToAll = 2,
    LabelsToAll = 3
};

// The plot's own copy of the shared appearance; the grid type and the two
// marker shapes are not copied, they are read from the main window at
// every drawing.
struct CPlotSettings
{
    QFont axisFont;
    QFont titleFont;
    QFont scaleFont;
    QFont infoFont;
    bool showOnlyEndpoints = false;
    bool showCenterofMass = false;
    bool showPlotInfo = true;
    bool showDiagramInfo = true;
    bool showAxisOnEachSide = false;
    QColor centerColor;
    QColor endpointColor;
    QColor plotColor;
    QColor backgroundColor;
    QColor widgetColor;
    QColor gridColor;
    QColor infoColor;
    QColor sectorColor;
    int sectorLineWidth = 2;
    int lineWidth = 1;
    int endPointSize = 8;
    int centerSize = 10;
    double gridInterval = 10;
    int dgrmColorMode = 0;
    QColor dgrmColorSelection1;
    QColor dgrmColorSelection2;
    QColor dgrmBgrColor;
    QColor dgrmWidgetBgrColor;
    QColor dgrmInfoColor;
};

// The one window class of every plot and diagram. It draws from its own
// members; the edit dialogs and the main window write them directly and
// then call replotData.
class CPlot : public QwtPlot, public CWorkspaceWidget
{
    Q_OBJECT

public:
    explicit CPlot(MainWindow *mainWindow);
    ~CPlot() override;

    int widgetKind() override;

    void copyPlotSettings();
    void setPlotName(const QString &name);
    void setDatasetInfo(double calibration, double timeInterval, const QString &lengthUnit,
                        const QString &timeUnit);

    // Trajectory plots and fields; fieldType 0 trajectory, 1 sector, 2 circle.
    void setTrackData(const QList<double> &points, const QList<int> &trackLengths,
                      int trackCount, const QString &lengthUnit, double timeInterval,
                      int fieldType);
    void drawTrajectoryPlot();
    void drawCircularField(double radius, int inside, int outside);
    void drawSectorField(int position, int interiorAngle, int inside, int outside);

    // Diagrams, from bin values in bin order.
    void setDensityDiagram(const QList<double> &values);
    void setCircularDiagram(const QList<double> &values, int rangeInterval, int interiorAngle);
    void setRoseDiagram(const QList<double> &values, int rangeInterval, int interiorAngle);
    void setBarDiagram(const QList<double> &values, double binWidth, int interiorAngle,
                       int binRange, int barXMin, int barXMax, const QString &xTitle,
                       const QString &yTitle);
    void drawDensityDiagram();
    void drawCircularDiagram();
    void drawRoseDiagram();
    void drawBarDiagram();

    QList<double> &getPoints() { return points; }
    QList<int> &getTrackLengths() { return trackLengths; }
    int getTrackCount() const { return trackCount; }

    int xExtent() const;
    int yExtent() const;
    int maxExtent() const;

    void scalingDialogClosed();
    void labelDialogClosed();
    void markingDialogClosed();

    // The replay (cplot_animation.cpp).
    void startAnimation(int intervalMs, int direction);
    void setAnimationFrame(int frame);
    // Draws the plot at visibleCounts; a field recounts on those points.
    void drawAnimationFrame();
    void endAnimation();
    void stopAnimationTimer();

    // Writes an image file (cplot_export.cpp) through the shared save; a
    // failure is reported in a message box and leaves an older file as it
    // was, and a pipe or device of that name is refused, never replaced.
    static bool writeImage(const QPixmap &pixmap, const QString &path, const QString &format);

    // Removes and deletes every item; the only way items leave the plot, so
    // the pointers to the info text and the field outline never dangle.
    void removeAllItems();

    // The tracks that have points, with the points they have; the counting
    // measures need at least one point per track. Returns their number.
    static int keepDrawnTracks(const QList<double> &trackPoints, const QList<int> &lengths,
                               int count, QList<double> &keptPoints, QList<int> &keptLengths);

    // Grid families that would need more lines than this are not drawn.
    static constexpr int MaxGridLines = 2000;
    // The largest side of a plot: generous on any screen, and what its
    // pictures can still be made of.
    static constexpr int MaxPlotSide = 8192;

public slots:
    void exportPlotSlot();
    void showScaleOptionsSlot();
    void showLabelOptionsSlot();
    void showMarkingOptionsSlot();
    void plotAnimation();
    void animatePlotSlot();
    void saveAnimationSequence();
    void replotData(int allPlots);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void drawGrid(int gridType);
    void addGridLine(double x1, double y1, double x2, double y2);
    void attachOutline(const double *xData, const double *yData, int size);
    void showFieldInfo(const QString &text);
    // The sector or circle with the end points of these tracks counted.
    void drawFieldOverlay(const QList<double> &trackPoints, const QList<int> &lengths);
    void placeBelowPlot(QWidget *dialog);
    // visibleCounts of frame `frame`: each track's first `frame` points, or
    // all of a shorter track.
    void showFramePoints(int frame);
    // The image file dialog; false when it was cancelled.
    bool chooseImageTarget(ImageTarget &target);
    void applyPlotFrame();
    void applyDiagramFrame(bool scaleFonts);
    void applyTitles();
    // Additional-information text anchored at its upper left corner.
    QwtPlotMarker *attachInfoText(const QString &text, const QColor &color, double x, double y);
    void applyPlotSize();
    QColor binColor(int bin) const;

public:
    MainWindow *mainWindow = nullptr;
    CScalingDlg *scalingDialog = nullptr;
    CLabelDlg *labelDialog = nullptr;
    CMarkingDlg *markingDialog = nullptr;

    PlotKind plotKind = TrajectoryPlot;
    MarkingMode markingMode = NoMarking;
    double markingThreshold = 0;
    QColor markingColor1;
    QColor markingColor2;

    CPlotSettings plotSettings;

    QString xAxisTitle;
    QString yAxisTitle;
    QString plotTitle;
    int xMin = 0;
    int xMax = 0;
    double xStep = 0;
    int yMin = 0;
    int yMax = 0;
    double yStep = 0;
    int plotWidth = 500;
    int plotHeight = 500;
    QString lengthUnit;

    QwtPlotMarker *infoMarker = nullptr;

    QList<double> points;
    QList<int> trackLengths;
    int trackCount = 0;
    QList<int> visibleCounts;
    bool animating = false;

    int rangeInterval = 0;
    double binWidth = 0;
    int binRange = 0;
    int barXMin = 0;
    int barXMax = 0;
    int interiorAngle = 0;

    // The outline curve draws straight from these arrays, so they are fixed
    // members that never move: x values first, then y values.
    double sectorOutline[6] = {};
    double circleOutline[722] = {};

    double datasetCalibration = 0;
    double datasetTimeInterval = 0;
    QString datasetLengthUnit;
    QString datasetTimeUnit;

    CAnimationControl *animationControl = nullptr;
    int animationDirection = 1;
    int currentFrame = 0;
    int frameCount = 0;

    int sectorPosition = 0;
    int sectorAngle = 0;
    double circleRadius = 0;
    double timeInterval = 0;

    QAction *savePlotAction = nullptr;
    QAction *scalePlotAction = nullptr;
    QAction *labelPlotAction = nullptr;
    QAction *setMarkingAction = nullptr;
    QAction *animatePlotAction = nullptr;
    QAction *saveSequenceAction = nullptr;

    QTimer *animationTimer = nullptr;
    int diagramExtent = 0;
    QString plotName;

private:
    // The outline of the sector or circle now attached, or null.
    QwtPlotCurve *outlineCurve = nullptr;
};

#endif // CPLOT_H
