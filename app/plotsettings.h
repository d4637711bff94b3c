#ifndef PLOTSETTINGS_H
#define PLOTSETTINGS_H

#include <QColor>
#include <QFont>

// Grid of trajectory, sector-field and circular-field plots.
enum GridStyle {
    NoGrid = 0,
    CircularGrid = 1,
    CenterGrid = 2,
    VerticalGrid = 3,       // lines parallel to the x axis
    HorizontalGrid = 4,     // lines parallel to the y axis
    VertHorizontalGrid = 5
};

// Symbol of end points and of the centre of mass.
enum MarkerShape {
    Ellipse = 0,
    Rect = 1,
    Triangle = 2,
    Cross = 3
};

enum DiagramColorMode {
    Alternating = 0,
    Plain = 1
};

// Fonts are built from family, point size, weight and italic flag; the
// defaults keep weight 0 (not the normal 50) so that they round-trip.
QFont makeSettingsFont(const QString &family, int pointSize, int weight, bool italic);

// The shared appearance of plots and diagrams. Fields are named after
// their settings keys.
struct PlotSettings
{
    int GridType = NoGrid;
    int EndpointType = Ellipse;
    int CenterOfMassType = Ellipse;
    QColor plotColor = QColor(0x00, 0x00, 0x00);
    QColor endpointColor = QColor(0x00, 0x00, 0x00);
    QColor backgroundColor = QColor(0xff, 0xff, 0xff);
    QColor widgetColor = QColor(0xc0, 0xc0, 0xc0);
    QColor gridColor = QColor(0x00, 0x00, 0x00);
    QColor infoColor = QColor(0xff, 0x00, 0x00);
    QColor sectorColor = QColor(0x00, 0xff, 0x00);
    QColor centerColor = QColor(0x00, 0x00, 0xff);
    QFont axisFont = makeSettingsFont(QStringLiteral("Arial"), 12, 0, false);
    QFont titleFont = makeSettingsFont(QStringLiteral("Arial"), 14, 0, false);
    QFont scaleFont = makeSettingsFont(QStringLiteral("Arial"), 10, 0, false);
    QFont infoFont = makeSettingsFont(QStringLiteral("Arial"), 12, 0, false);
    int sectorLineWidth = 2;
    int lineWidth = 1;
    int endPointSize = 8;
    int centerSize = 10;
    bool showOnlyEndpoints = false;
    bool showCenterofMass = false;
    bool showPlotInfo = true;
    bool showAxisOnEachSide = false;
    bool showDiagramInfo = true;
    double gridInterval = 10;
    QColor dgrmColorSelection1 = QColor(0x00, 0x00, 0xff);
    QColor dgrmColorSelection2 = QColor(0x00, 0x00, 0x00);
    QColor dgrmBgrColor = QColor(0xff, 0xff, 0xff);
    QColor dgrmWidgetBgrColor = QColor(0xc0, 0xc0, 0xc0);
    QColor dgrmInfoColor = QColor(0xff, 0x00, 0x00);
    int dgrmColorMode = Alternating;
};

#endif // PLOTSETTINGS_H
