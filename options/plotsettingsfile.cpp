#include "options/plotsettingsfile.h"

#include "app/settingsstore.h"

#include <QTextStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace PlotSettingsFile {

namespace {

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

    void readInteger(const char *name, int low, int high, int &field) const
    {
        const int value = integer(name);
        if (value >= low && value <= high)
            field = value;
    }

    void readFlag(const char *name, bool &field) const { field = integer(name) != 0; }

    void readColor(const char *name, QColor &field) const
    {
        const QColor color = SettingsStore::colorFromText(text(name));
        if (color.isValid())
            field = color;
    }

    void readInterval(const char *name, double &field) const
    {
        bool ok = false;
        const double value = text(name).toDouble(&ok);
        if (ok && std::isfinite(value) && value > 0)
            field = value;
    }

    // The font is rebuilt from its four attributes; a family, size or
    // weight the font dialog could not give is taken from the old font.
    void readFont(QFont &field) const
    {
        QString family = text("family");
        if (family.isEmpty())
            family = field.family();
        int pointSize = field.pointSize();
        readInteger("pointSize", MinFontPointSize, MaxFontPointSize, pointSize);
        int weight = field.weight();
        readInteger("weight", 0, MaxFontWeight, weight);
        field = makeSettingsFont(family, pointSize, weight, integer("italic") != 0);
    }

private:
    const QXmlStreamAttributes &attributes;
};

void readElement(const QStringRef &name, const Attributes &a, PlotSettings &s)
{
    if (name == QLatin1String("PlotOptions")) {
        a.readInteger("GridType", NoGrid, VertHorizontalGrid, s.GridType);
        a.readInteger("EndpointType", Ellipse, Cross, s.EndpointType);
        a.readInteger("CenterOfMassType", Ellipse, Cross, s.CenterOfMassType);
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
        a.readInteger("sectorLineWidth", MinLineWidth, MaxLineWidth, s.sectorLineWidth);
        a.readInteger("lineWidth", MinLineWidth, MaxLineWidth, s.lineWidth);
        a.readInteger("endPointSize", MinSymbolSize, MaxSymbolSize, s.endPointSize);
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
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            const QXmlStreamAttributes attributes = xml.attributes();
            readElement(xml.name(), Attributes(attributes), read);
        }
    }
    if (xml.hasError())
        return false;
    settings = read;
    return true;
}

} // namespace PlotSettingsFile
