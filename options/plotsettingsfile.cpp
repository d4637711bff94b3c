#include "options/plotsettingsfile.h"

#include "app/plotsettingbounds.h"
#include "app/settingsstore.h"
#include "workspace/regularfile.h"

#include <QFile>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace PlotSettingsFile {

namespace {

using PlotSettingBounds::Range;

QString number(int value)
{
    return QString::number(value);
}

void writeFont(QXmlStreamWriter &xml, const QString &element, const QFont &font)
{
    xml.writeEmptyElement(element);
    xml.writeAttribute(QStringLiteral("family"), font.family());
    // -1 for a font sized in pixels.
    xml.writeAttribute(QStringLiteral("pointSize"), number(font.pointSize()));
    xml.writeAttribute(QStringLiteral("weight"), number(font.weight()));
    xml.writeAttribute(QStringLiteral("italic"),
                       SettingsStore::flagText(font.style() != QFont::StyleNormal));
}

// One element's attributes, read by the file's value rules: a missing
// attribute reads as empty text, text that is no integer as 0.
class Attributes
{
public:
    explicit Attributes(const QXmlStreamAttributes &attributes) : attributes(attributes) {}

    QString text(const char *name) const
    {
        return attributes.value(QLatin1String(name)).toString();
    }

    int integer(const char *name) const { return attributes.value(QLatin1String(name)).toInt(); }

    void readInteger(const char *name, Range range, int &field) const
    {
        const int value = integer(name);
        if (range.contains(value))
            field = value;
    }

    void readFlag(const char *name, bool &field) const { field = integer(name) != 0; }

    void readColor(const char *name, QColor &field) const
    {
        const QColor color = SettingsStore::colorFromText(text(name));
        // Only opaque colours, as the colour dialog gives them ("#80ff0000"
        // and "transparent" are passed over), kept with eight bits a channel
        // as the file and the store keep them: "#123412341234" is #121212.
        if (color.isValid() && color.alpha() == 255)
            field = QColor(color.name());
    }

    // Text that is no number reads as 0, and anything not above 0 as 10,
    // the interval the options dialog's Apply gives.
    void readInterval(const char *name, double &field) const
    {
        const double value = text(name).toDouble();
        field = PlotSettingBounds::isGridInterval(value) ? value
                                                         : PlotSettingBounds::DefaultGridInterval;
    }

    // The font is rebuilt from its four attributes. A missing size or one
    // of 0 or less gives the font's default size; a family, size or weight
    // the font dialog could not give is taken from the old font.
    void readFont(QFont &field) const
    {
        QString family = text("family");
        if (family.isEmpty())
            family = field.family();
        int pointSize = integer("pointSize");
        if (pointSize <= 0)
            pointSize = -1;
        else if (!PlotSettingBounds::FontPointSizes.contains(pointSize))
            pointSize = field.pointSize();
        int weight = field.weight();
        readInteger("weight", PlotSettingBounds::FontWeights, weight);
        field = makeSettingsFont(family, pointSize, weight, integer("italic") != 0);
    }

private:
    const QXmlStreamAttributes &attributes;
};

void readElement(const QStringRef &name, const Attributes &a, PlotSettings &s)
{
    if (name == QLatin1String("PlotOptions")) {
        a.readInteger("GridType", PlotSettingBounds::GridTypes, s.GridType);
        a.readInteger("EndpointType", PlotSettingBounds::MarkerShapes, s.EndpointType);
        a.readInteger("CenterOfMassType", PlotSettingBounds::MarkerShapes, s.CenterOfMassType);
        a.readFlag("showOnlyEndpoints", s.showOnlyEndpoints);
        a.readFlag("showCenterofMass", s.showCenterofMass);
        a.readFlag("showPlotInfo", s.showPlotInfo);
        a.readFlag("showAxisOnEachSide", s.showAxisOnEachSide);
    } else if (name == QLatin1String("PlotColors")) {
        a.readColor("plotColor", s.plotColor);
        a.readColor("endpointColor", s.endpointColor);
        a.readColor("backgroundColor", s.backgroundColor);
        a.readColor("widgetColor", s.widgetColor);
        a.readColor("gridColor", s.gridColor);
        a.readColor("infoColor", s.infoColor);
        a.readColor("sectorColor", s.sectorColor);
    } else if (name == QLatin1String("PlotSizes")) {
        a.readInteger("sectorLineWidth", PlotSettingBounds::LineWidths, s.sectorLineWidth);
        a.readInteger("lineWidth", PlotSettingBounds::LineWidths, s.lineWidth);
        a.readInteger("endPointSize", PlotSettingBounds::SymbolSizes, s.endPointSize);
        a.readInterval("gridInterval", s.gridInterval);
    } else if (name == QLatin1String("TitleFont")) {
        a.readFont(s.titleFont);
    } else if (name == QLatin1String("axisFont")) {
        a.readFont(s.axisFont);
    } else if (name == QLatin1String("scaleFont")) {
        a.readFont(s.scaleFont);
    } else if (name == QLatin1String("additionalFont")) {
        a.readFont(s.infoFont);
    }
}

bool hasOverlongValue(const QXmlStreamAttributes &attributes)
{
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (attribute.value().size() > PlotSettingBounds::MaxTextLength)
            return true;
    }
    return false;
}

} // namespace

QString documentText(const PlotSettings &s)
{
    QString text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(false);
    // Written into a string, the declaration carries no encoding.
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Settings"));

    xml.writeEmptyElement(QStringLiteral("PlotOptions"));
    xml.writeAttribute(QStringLiteral("GridType"), number(s.GridType));
    xml.writeAttribute(QStringLiteral("EndpointType"), number(s.EndpointType));
    xml.writeAttribute(QStringLiteral("CenterOfMassType"), number(s.CenterOfMassType));
    xml.writeAttribute(QStringLiteral("showOnlyEndpoints"), SettingsStore::flagText(s.showOnlyEndpoints));
    xml.writeAttribute(QStringLiteral("showCenterofMass"), SettingsStore::flagText(s.showCenterofMass));
    xml.writeAttribute(QStringLiteral("showPlotInfo"), SettingsStore::flagText(s.showPlotInfo));
    xml.writeAttribute(QStringLiteral("showAxisOnEachSide"), SettingsStore::flagText(s.showAxisOnEachSide));

    xml.writeEmptyElement(QStringLiteral("PlotColors"));
    xml.writeAttribute(QStringLiteral("plotColor"), SettingsStore::colorText(s.plotColor));
    xml.writeAttribute(QStringLiteral("endpointColor"), SettingsStore::colorText(s.endpointColor));
    xml.writeAttribute(QStringLiteral("backgroundColor"), SettingsStore::colorText(s.backgroundColor));
    xml.writeAttribute(QStringLiteral("widgetColor"), SettingsStore::colorText(s.widgetColor));
    xml.writeAttribute(QStringLiteral("gridColor"), SettingsStore::colorText(s.gridColor));
    xml.writeAttribute(QStringLiteral("infoColor"), SettingsStore::colorText(s.infoColor));
    xml.writeAttribute(QStringLiteral("sectorColor"), SettingsStore::colorText(s.sectorColor));

    xml.writeEmptyElement(QStringLiteral("PlotSizes"));
    xml.writeAttribute(QStringLiteral("sectorLineWidth"), number(s.sectorLineWidth));
    xml.writeAttribute(QStringLiteral("lineWidth"), number(s.lineWidth));
    xml.writeAttribute(QStringLiteral("endPointSize"), number(s.endPointSize));
    xml.writeAttribute(QStringLiteral("gridInterval"), SettingsStore::gridIntervalText(s.gridInterval));

    xml.writeStartElement(QStringLiteral("Fonts"));
    writeFont(xml, QStringLiteral("TitleFont"), s.titleFont);
    writeFont(xml, QStringLiteral("axisFont"), s.axisFont);
    writeFont(xml, QStringLiteral("scaleFont"), s.scaleFont);
    writeFont(xml, QStringLiteral("additionalFont"), s.infoFont);
    // Closes Fonts and Settings and ends the line.
    xml.writeEndDocument();
    return text;
}

bool readDocument(const QByteArray &bytes, PlotSettings &settings)
{
    if (bytes.size() > MaxFileSize)
        return false;

    // The lines are joined with nothing between them, as the file has
    // always been read: a break between two tags vanishes.
    QTextStream stream(bytes);
    QString joined;
    while (!stream.atEnd())
        joined += stream.readLine();

    // Into a copy, so a document that breaks off changes nothing.
    PlotSettings read = settings;
    QXmlStreamReader xml(joined);
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            // The file never declares entities. Declared ones would let a
            // small file expand into values of gigabytes, each reference
            // within the reader's own limit.
            if (!xml.entityDeclarations().isEmpty())
                xml.raiseError(QStringLiteral("entities declared"));
            break;
        case QXmlStreamReader::StartElement: {
            const QXmlStreamAttributes attributes = xml.attributes();
            if (hasOverlongValue(attributes))
                xml.raiseError(QStringLiteral("value too long"));
            else
                readElement(xml.name(), Attributes(attributes), read);
            break;
        }
        default:
            break;
        }
    }
    if (xml.hasError())
        return false;
    settings = read;
    return true;
}

ReadResult readFile(const QString &fileName, PlotSettings &settings)
{
    QFile file(fileName);
    qint64 size = 0;
    if (!openRegularFile(file, &size))
        return ReadResult::NotOpened;
    if (size > MaxFileSize)
        return ReadResult::NotSettings;
    // One byte more than allowed tells a file that grew since.
    const QByteArray bytes = file.read(MaxFileSize + 1);
    file.close();
    return readDocument(bytes, settings) ? ReadResult::Read : ReadResult::NotSettings;
}

} // namespace PlotSettingsFile
