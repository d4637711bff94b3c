/*
 * Turns the plot preferences into text entries of a QSettings store and back again. The integer,
 * flag and colour readers hand their default in as text, so a missing key goes through the same
 * conversion as a stored one. Integers are then held against the ranges of PlotSettingBounds,
 * while writing stores them as they are. The two halves are tied together only by their key
 * strings and by the text forms defined first. The caller opens the store and decides when it is
 * synced.
 */
#include "app/settingsstore.h"

#include "app/plotsettingbounds.h"

#include <QSettings>

namespace SettingsStore {

// QSettings finds its store by this pair of names, so a change to either one leaves the saved
// preferences behind and starts from the defaults.
QString organizationName() { return QStringLiteral("KORVA"); }
QString applicationName() { return QStringLiteral("Tandrevo"); }

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

bool flagFromText(const QString &text)
{
    // Only empty text, 0 and the word false in any letter case count as off; anything else is on,
    // so "no" or "00" reads as true.
    return !(text.isEmpty() || text == QLatin1String("0")
             || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

QString colorText(const QColor &color)
{
    // HexRgb gives #rrggbb without the alpha channel, so a half transparent red comes back as
    // opaque #ff0000.
    return color.name(QColor::HexRgb);
}

QColor colorFromText(const QString &text)
{
    QColor color;
    // Reads the form colorText writes and also colour names such as red. Text it cannot read
    // leaves the colour invalid.
    color.setNamedColor(text);
    return color;
}

QString gridIntervalText(double interval)
{
    return QString::number(interval, 'g', 6);
}

namespace {

using PlotSettingBounds::Range;

QString text(QSettings &store, const QString &key, const QString &fallback = QString())
{
    // The fallback stands in only for a missing key; an entry stored as empty text comes back
    // empty.
    return store.value(key, fallback).toString();
}

// The store is outside input, like the settings file: a value the options
// dialog could not give reads as the default.
int integer(QSettings &store, const QString &key, int fallback, Range range)
{
    // Text that is no whole number converts to 0 here, so it ends as the fallback only when 0 lies
    // outside the range.
    const int value = text(store, key, QString::number(fallback)).toInt();
    return range.contains(value) ? value : fallback;
}

bool flag(QSettings &store, const QString &key, bool fallback)
{
    return flagFromText(text(store, key, flagText(fallback)));
}

QColor color(QSettings &store, const QString &key, const QColor &fallback)
{
    // The default passes through colorText as well, so it loses its alpha channel even when
    // nothing is stored.
    return colorFromText(text(store, key, colorText(fallback)));
}

// Weight and Italic have no read default: a missing one reads as 0.
QFont font(QSettings &store, const QString &prefix, int defaultPointSize)
{
    // A family name over the length limit is replaced as a whole, not cut short.
    QString family = text(store, prefix + QLatin1String("Family"), QStringLiteral("Arial"));
    if (family.size() > PlotSettingBounds::MaxTextLength)
        family = QStringLiteral("Arial");
    const int pointSize = integer(store, prefix + QLatin1String("PointSize"), defaultPointSize,
                                  PlotSettingBounds::FontPointSizes);
    // With 0 as the fallback, a missing, unreadable or out of range weight ends as 0 alike.
    const int weight = integer(store, prefix + QLatin1String("Weight"), 0,
                               PlotSettingBounds::FontWeights);
    // Read as a number, not through flagFromText: 1 is italic, while the word true converts to 0
    // and is upright.
    const bool italic = text(store, prefix + QLatin1String("Italic")).toInt() != 0;
    return makeSettingsFont(family, pointSize, weight, italic);
}

// Stores four entries under the prefix, such as titleFontFamily and titleFontPointSize; font()
// joins the same suffixes to find them again.
void writeFont(QSettings &store, const QString &prefix, const QFont &font)
{
    store.setValue(prefix + QLatin1String("Family"), font.family());
    store.setValue(prefix + QLatin1String("PointSize"), QString::number(font.pointSize()));
    store.setValue(prefix + QLatin1String("Weight"), QString::number(font.weight()));
    // Oblique counts as italic here, so the difference between the two is lost in the store.
    store.setValue(prefix + QLatin1String("Italic"),
                   flagText(font.style() != QFont::StyleNormal));
}

} // namespace

// Fills a new PlotSettings field by field and does not change the store, so a rejected entry stays
// there until the next write.
PlotSettings readPlotSettings(QSettings &store)
{
    using namespace PlotSettingBounds;
    const PlotSettings d;
    PlotSettings s;
    s.GridType = integer(store, QStringLiteral("GridType"), d.GridType, GridTypes);
    s.EndpointType = integer(store, QStringLiteral("EndpointType"), d.EndpointType, MarkerShapes);
    s.CenterOfMassType = integer(store, QStringLiteral("CenterOfMassType"), d.CenterOfMassType,
                                 MarkerShapes);
    s.plotColor = color(store, QStringLiteral("plotColor"), d.plotColor);
    s.endpointColor = color(store, QStringLiteral("endpointColor"), d.endpointColor);
    s.backgroundColor = color(store, QStringLiteral("backgroundColor"), d.backgroundColor);
    s.widgetColor = color(store, QStringLiteral("widgetColor"), d.widgetColor);
    s.gridColor = color(store, QStringLiteral("gridColor"), d.gridColor);
    s.infoColor = color(store, QStringLiteral("infoColor"), d.infoColor);
    s.sectorColor = color(store, QStringLiteral("sectorColor"), d.sectorColor);
    s.centerColor = color(store, QStringLiteral("centerColor"), d.centerColor);
    // The default point sizes of the fonts are given here and not taken from d, so a font default
    // changed in PlotSettings does not reach them.
    s.axisFont = font(store, QStringLiteral("axisFont"), 12);
    s.titleFont = font(store, QStringLiteral("titleFont"), 14);
    s.scaleFont = font(store, QStringLiteral("scaleFont"), 10);
    s.infoFont = font(store, QStringLiteral("infoFont"), 12);
    s.sectorLineWidth = integer(store, QStringLiteral("sectorLineWidth"), d.sectorLineWidth,
                                LineWidths);
    s.lineWidth = integer(store, QStringLiteral("lineWidth"), d.lineWidth, LineWidths);
    s.endPointSize = integer(store, QStringLiteral("endPointSize"), d.endPointSize, SymbolSizes);
    s.centerSize = integer(store, QStringLiteral("centerSize"), d.centerSize, SymbolSizes);
    s.showOnlyEndpoints = flag(store, QStringLiteral("showOnlyEndpoints"), d.showOnlyEndpoints);
    s.showCenterofMass = flag(store, QStringLiteral("showCenterofMass"), d.showCenterofMass);
    s.showPlotInfo = flag(store, QStringLiteral("showPlotInfo"), d.showPlotInfo);
    s.showAxisOnEachSide = flag(store, QStringLiteral("showAxisOnEachSide"), d.showAxisOnEachSide);
    s.showDiagramInfo = flag(store, QStringLiteral("showDiagramInfo"), d.showDiagramInfo);

    // Anything that is not a positive number (0, -5, text) falls back to 10.
    bool ok = false;
    const double interval = text(store, QStringLiteral("gridInterval"),
                                 gridIntervalText(d.gridInterval)).toDouble(&ok);
    // A missing key yields d.gridInterval after a trip through its six digit text, whereas a
    // rejected entry yields DefaultGridInterval.
    s.gridInterval = (ok && isGridInterval(interval)) ? interval : DefaultGridInterval;

    s.dgrmColorSelection1 = color(store, QStringLiteral("dgrmColorSelection1"), d.dgrmColorSelection1);
    s.dgrmColorSelection2 = color(store, QStringLiteral("dgrmColorSelection2"), d.dgrmColorSelection2);
    s.dgrmBgrColor = color(store, QStringLiteral("dgrmBgrColor"), d.dgrmBgrColor);
    s.dgrmWidgetBgrColor = color(store, QStringLiteral("dgrmWidgetBgrColor"), d.dgrmWidgetBgrColor);
    s.dgrmInfoColor = color(store, QStringLiteral("dgrmInfoColor"), d.dgrmInfoColor);
    s.dgrmColorMode = integer(store, QStringLiteral("dgrmColorMode"), d.dgrmColorMode, ColorModes);
    return s;
}

// Each key must match the one in readPlotSettings letter for letter: a mismatch raises no error,
// and the setting just reads as its default. A new field therefore needs a line in both methods.
// The order of the writes does not matter, since each entry has its own key.
void writePlotSettings(QSettings &store, const PlotSettings &s)
{
    auto setInt = [&store](const char *key, int value) {
        store.setValue(QLatin1String(key), QString::number(value));
    };
    auto setFlag = [&store](const char *key, bool value) {
        store.setValue(QLatin1String(key), flagText(value));
    };
    auto setColor = [&store](const char *key, const QColor &value) {
        store.setValue(QLatin1String(key), colorText(value));
    };

    setInt("GridType", s.GridType);
    setInt("EndpointType", s.EndpointType);
    setInt("CenterOfMassType", s.CenterOfMassType);

    setFlag("showOnlyEndpoints", s.showOnlyEndpoints);
    setFlag("showCenterofMass", s.showCenterofMass);
    setFlag("showPlotInfo", s.showPlotInfo);
    setFlag("showDiagramInfo", s.showDiagramInfo);
    setFlag("showAxisOnEachSide", s.showAxisOnEachSide);

    setColor("plotColor", s.plotColor);
    setColor("endpointColor", s.endpointColor);
    setColor("backgroundColor", s.backgroundColor);
    setColor("widgetColor", s.widgetColor);
    setColor("gridColor", s.gridColor);
    setColor("infoColor", s.infoColor);
    setColor("sectorColor", s.sectorColor);
    setColor("centerColor", s.centerColor);

    setInt("sectorLineWidth", s.sectorLineWidth);
    setInt("lineWidth", s.lineWidth);
    setInt("endPointSize", s.endPointSize);
    // Goes through gridIntervalText because setInt would drop the fraction of an interval such as
    // 2.5.
    store.setValue(QStringLiteral("gridInterval"), gridIntervalText(s.gridInterval));
    setInt("centerSize", s.centerSize);

    setColor("dgrmColorSelection1", s.dgrmColorSelection1);
    setColor("dgrmColorSelection2", s.dgrmColorSelection2);
    setColor("dgrmBgrColor", s.dgrmBgrColor);
    setColor("dgrmWidgetBgrColor", s.dgrmWidgetBgrColor);
    setInt("dgrmColorMode", s.dgrmColorMode);
    setColor("dgrmInfoColor", s.dgrmInfoColor);

    writeFont(store, QStringLiteral("titleFont"), s.titleFont);
    writeFont(store, QStringLiteral("axisFont"), s.axisFont);
    writeFont(store, QStringLiteral("scaleFont"), s.scaleFont);
    writeFont(store, QStringLiteral("infoFont"), s.infoFont);
}

} // namespace SettingsStore
