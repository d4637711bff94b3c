// Fuzz target: plot settings file bytes -> plot settings.
//
// A document that is refused changes nothing; one that is read leaves only
// values the options dialog could have produced, touches no setting the
// file does not hold, and is written back into a document that reads back
// to the same settings.

#include "fuzzcheck.h"

#include "app/plotsettingbounds.h"
#include "app/plotsettings.h"
#include "options/plotsettingsfile.h"

#include <QByteArray>
#include <QLocale>
#include <QTextStream>

#include <cstdint>

namespace {

using namespace PlotSettingsFile;
using namespace PlotSettingBounds;

// The settings the file holds.
bool sameFileSettings(const PlotSettings &a, const PlotSettings &b)
{
    return a.GridType == b.GridType && a.EndpointType == b.EndpointType
            && a.CenterOfMassType == b.CenterOfMassType
            && a.showOnlyEndpoints == b.showOnlyEndpoints
            && a.showCenterofMass == b.showCenterofMass && a.showPlotInfo == b.showPlotInfo
            && a.showAxisOnEachSide == b.showAxisOnEachSide && a.plotColor == b.plotColor
            && a.endpointColor == b.endpointColor && a.backgroundColor == b.backgroundColor
            && a.widgetColor == b.widgetColor && a.gridColor == b.gridColor
            && a.infoColor == b.infoColor && a.sectorColor == b.sectorColor
            && a.sectorLineWidth == b.sectorLineWidth && a.lineWidth == b.lineWidth
            && a.endPointSize == b.endPointSize && a.gridInterval == b.gridInterval
            && a.titleFont == b.titleFont && a.axisFont == b.axisFont
            && a.scaleFont == b.scaleFont && a.infoFont == b.infoFont;
}

// The settings it does not hold.
bool sameOtherSettings(const PlotSettings &a, const PlotSettings &b)
{
    return a.centerColor == b.centerColor && a.centerSize == b.centerSize
            && a.showDiagramInfo == b.showDiagramInfo
            && a.dgrmColorSelection1 == b.dgrmColorSelection1
            && a.dgrmColorSelection2 == b.dgrmColorSelection2 && a.dgrmBgrColor == b.dgrmBgrColor
            && a.dgrmWidgetBgrColor == b.dgrmWidgetBgrColor && a.dgrmInfoColor == b.dgrmInfoColor
            && a.dgrmColorMode == b.dgrmColorMode;
}

bool possibleFont(const QFont &font)
{
    return FontPointSizes.contains(font.pointSize()) && FontWeights.contains(font.weight())
            && font.family().size() <= MaxTextLength;
}

// The colour dialog gives opaque colours only.
bool possibleColor(const QColor &color)
{
    return color.isValid() && color.alpha() == 255;
}

bool possibleSettings(const PlotSettings &s)
{
    return GridTypes.contains(s.GridType) && MarkerShapes.contains(s.EndpointType)
            && MarkerShapes.contains(s.CenterOfMassType)
            && LineWidths.contains(s.sectorLineWidth) && LineWidths.contains(s.lineWidth)
            && SymbolSizes.contains(s.endPointSize) && isGridInterval(s.gridInterval)
            && possibleColor(s.plotColor) && possibleColor(s.endpointColor)
            && possibleColor(s.backgroundColor) && possibleColor(s.widgetColor)
            && possibleColor(s.gridColor) && possibleColor(s.infoColor)
            && possibleColor(s.sectorColor)
            && possibleFont(s.titleFont) && possibleFont(s.axisFont)
            && possibleFont(s.scaleFont) && possibleFont(s.infoFont);
}

// The bytes the options dialog writes for a document.
QByteArray fileBytes(const QString &document)
{
    QByteArray bytes;
    QTextStream out(&bytes, QIODevice::WriteOnly);
    out << document;
    out.flush();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const PlotSettings before;
    PlotSettings read = before;
    if (!readDocument(bytes, read)) {
        FUZZ_CHECK(sameFileSettings(read, before) && sameOtherSettings(read, before));
        return 0;
    }
    FUZZ_CHECK(sameOtherSettings(read, before));
    FUZZ_CHECK(possibleSettings(read));

    // What was read is saved and read back unchanged, but for the grid
    // interval, which the file holds to six significant digits.
    const QString document = documentText(read);
    PlotSettings again;
    FUZZ_CHECK(readDocument(fileBytes(document), again));
    PlotSettings expected = read;
    expected.gridInterval = QLocale::c().toDouble(QString::number(read.gridInterval, 'g', 6));
    FUZZ_CHECK(sameFileSettings(again, expected));
    FUZZ_CHECK(documentText(again) == document);
    return 0;
}
