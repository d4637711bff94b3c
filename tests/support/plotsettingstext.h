/*
 * Writes a settings record as a list of text lines and supplies a record with unusual values to
 * try it on. Each field goes through one small helper that joins name and value, after colours and
 * fonts have been given a text form of their own. A field added to the record needs a line in
 * settingsText() and a value in unusualSettings(), or a comparison will not notice when it is
 * lost.
 */
#ifndef PLOTSETTINGSTEXT_H
#define PLOTSETTINGSTEXT_H

#include "app/plotsettings.h"

#include <QStringList>

namespace TestSupport {

// Only these four properties count in a comparison. Italic and oblique both read as 1, so a 9
// point italic DejaVu Serif of weight 75 gives "DejaVu Serif/9/75/1".
inline QString fontText(const QFont &font)
{
    return QStringLiteral("%1/%2/%3/%4")
            .arg(font.family())
            .arg(font.pointSize())
            .arg(font.weight())
            .arg(font.style() != QFont::StyleNormal);
}

// All 31 values, one per line as "name=value", so two records can be
// compared whole and a difference reads as the line that differs.
inline QStringList settingsText(const PlotSettings &s)
{
    // An invalid colour would be named "#000000" just like black, so it gets a word of its own.
    // QColor(1, 2, 3) reads "#010203"; alpha is left out.
    auto color = [](const QColor &c) {
        return c.isValid() ? c.name() : QStringLiteral("invalid");
    };
    QStringList lines;
    auto add = [&lines](const char *name, const QString &value) {
        lines << QLatin1String(name) + QLatin1Char('=') + value;
    };
    add("GridType", QString::number(s.GridType));
    add("EndpointType", QString::number(s.EndpointType));
    add("CenterOfMassType", QString::number(s.CenterOfMassType));
    add("plotColor", color(s.plotColor));
    add("endpointColor", color(s.endpointColor));
    add("backgroundColor", color(s.backgroundColor));
    add("widgetColor", color(s.widgetColor));
    add("gridColor", color(s.gridColor));
    add("infoColor", color(s.infoColor));
    add("sectorColor", color(s.sectorColor));
    add("centerColor", color(s.centerColor));
    add("axisFont", fontText(s.axisFont));
    add("titleFont", fontText(s.titleFont));
    add("scaleFont", fontText(s.scaleFont));
    add("infoFont", fontText(s.infoFont));
    add("sectorLineWidth", QString::number(s.sectorLineWidth));
    add("lineWidth", QString::number(s.lineWidth));
    add("endPointSize", QString::number(s.endPointSize));
    add("centerSize", QString::number(s.centerSize));
    add("showOnlyEndpoints", QString::number(s.showOnlyEndpoints));
    add("showCenterofMass", QString::number(s.showCenterofMass));
    add("showPlotInfo", QString::number(s.showPlotInfo));
    add("showAxisOnEachSide", QString::number(s.showAxisOnEachSide));
    add("showDiagramInfo", QString::number(s.showDiagramInfo));
    // Seventeen significant digits are enough to tell any two different doubles apart, while 2.5
    // still reads "2.5".
    add("gridInterval", QString::number(s.gridInterval, 'g', 17));
    add("dgrmColorSelection1", color(s.dgrmColorSelection1));
    add("dgrmColorSelection2", color(s.dgrmColorSelection2));
    add("dgrmBgrColor", color(s.dgrmBgrColor));
    add("dgrmWidgetBgrColor", color(s.dgrmWidgetBgrColor));
    add("dgrmInfoColor", color(s.dgrmInfoColor));
    add("dgrmColorMode", QString::number(s.dgrmColorMode));
    return lines;
}

// Settings with every value away from its default.
inline PlotSettings unusualSettings()
{
    PlotSettings s;
    s.GridType = VertHorizontalGrid;
    s.EndpointType = Triangle;
    s.CenterOfMassType = Cross;
    // The components count on from 1 to 39 over the thirteen colours and never repeat, so a
    // swapped pair of colours or channels shows up and can be traced to its source.
    s.plotColor = QColor(1, 2, 3);
    s.endpointColor = QColor(4, 5, 6);
    s.backgroundColor = QColor(7, 8, 9);
    s.widgetColor = QColor(10, 11, 12);
    s.gridColor = QColor(13, 14, 15);
    s.infoColor = QColor(16, 17, 18);
    s.sectorColor = QColor(19, 20, 21);
    s.centerColor = QColor(22, 23, 24);
    // The four fonts differ from each other in family, size and weight, so one stored in place of
    // another is noticed.
    s.axisFont = makeSettingsFont(QStringLiteral("DejaVu Serif"), 9, 75, true);
    s.titleFont = makeSettingsFont(QStringLiteral("DejaVu Sans Mono"), 21, 63, false);
    s.scaleFont = makeSettingsFont(QStringLiteral("Liberation Sans"), 7, 25, true);
    s.infoFont = makeSettingsFont(QStringLiteral("DejaVu Sans"), 17, 99, false);
    s.sectorLineWidth = 7;
    s.lineWidth = 3;
    s.endPointSize = 30;
    s.centerSize = 1;
    // A flag has just one value away from its default, so a default changed in PlotSettings has to
    // be turned round here too.
    s.showOnlyEndpoints = true;
    s.showCenterofMass = true;
    s.showPlotInfo = false;
    s.showAxisOnEachSide = true;
    s.showDiagramInfo = false;
    // The fraction would be lost if the value passed through an integer on its way.
    s.gridInterval = 2.5;
    s.dgrmColorSelection1 = QColor(25, 26, 27);
    s.dgrmColorSelection2 = QColor(28, 29, 30);
    s.dgrmBgrColor = QColor(31, 32, 33);
    s.dgrmWidgetBgrColor = QColor(34, 35, 36);
    s.dgrmInfoColor = QColor(37, 38, 39);
    s.dgrmColorMode = Plain;
    return s;
}

} // namespace TestSupport

#endif // PLOTSETTINGSTEXT_H
