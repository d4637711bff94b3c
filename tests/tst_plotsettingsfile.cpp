#include "options/plotsettingsfile.h"
#include "tests/support/plotsettingstext.h"

#include <QtTest>

using namespace TestSupport;
using PlotSettingsFile::documentText;
using PlotSettingsFile::readDocument;

namespace {

// The bytes a text stream writes into a file.
QByteArray fileBytes(const QString &text)
{
    QByteArray bytes;
    QTextStream out(&bytes, QIODevice::WriteOnly);
    out << text;
    out.flush();
    return bytes;
}

QByteArray inSettings(const QByteArray &elements)
{
    return "<?xml version=\"1.0\"?><Settings>" + elements + "</Settings>\n";
}

// `start` with the given "name=value" lines put in place of its own.
QStringList changed(const PlotSettings &start, const QStringList &changes)
{
    QStringList lines = settingsText(start);
    for (const QString &change : changes) {
        const QString name = change.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
        bool found = false;
        for (QString &line : lines) {
            if (line.startsWith(name)) {
                line = change;
                found = true;
            }
        }
        if (!found)
            qFatal("no value %s", qPrintable(name));
    }
    return lines;
}

} // namespace

class PlotSettingsFileTest : public QObject
{
    Q_OBJECT

private slots:
    void defaultsDocument();
    void roundTripKeepsTheOtherNine();
    void escapedAndNonAsciiFamily();
    void valueRules_data();
    void valueRules();
    void elementRules_data();
    void elementRules();
    void brokenDocumentsChangeNothing_data();
    void brokenDocumentsChangeNothing();
};

void PlotSettingsFileTest::defaultsDocument()
{
    const QString expected = QStringLiteral(
            "<?xml version=\"1.0\"?><Settings>"
            "<PlotOptions GridType=\"0\" EndpointType=\"0\" CenterOfMassType=\"0\" "
            "showOnlyEndpoints=\"0\" showCenterofMass=\"0\" showPlotInfo=\"1\" "
            "showAxisOnEachSide=\"0\"/>"
            "<PlotColors plotColor=\"#000000\" endpointColor=\"#000000\" "
            "backgroundColor=\"#ffffff\" widgetColor=\"#c0c0c0\" gridColor=\"#000000\" "
            "infoColor=\"#ff0000\" sectorColor=\"#00ff00\"/>"
            "<PlotSizes sectorLineWidth=\"2\" lineWidth=\"1\" endPointSize=\"8\" "
            "gridInterval=\"10\"/>"
            "<Fonts>"
            "<TitleFont family=\"Arial\" pointSize=\"14\" weight=\"0\" italic=\"0\"/>"
            "<axisFont family=\"Arial\" pointSize=\"12\" weight=\"0\" italic=\"0\"/>"
            "<scaleFont family=\"Arial\" pointSize=\"10\" weight=\"0\" italic=\"0\"/>"
            "<additionalFont family=\"Arial\" pointSize=\"12\" weight=\"0\" italic=\"0\"/>"
            "</Fonts></Settings>\n");
    QCOMPARE(documentText(PlotSettings()), expected);

    // Read back, the defaults stay the defaults, weight 0 included.
    PlotSettings read = unusualSettings();
    QVERIFY(readDocument(fileBytes(expected), read));
    QCOMPARE(documentText(read), expected);
}

// The 22 values of the file come back (the interval with six significant
// digits); the nine that are not in it keep what the reader held.
void PlotSettingsFileTest::roundTripKeepsTheOtherNine()
{
    PlotSettings written = unusualSettings();
    written.gridInterval = 1.23456789;
    const QString text = documentText(written);
    QCOMPARE(text.count(QLatin1Char('\n')), 1);
    QVERIFY(text.endsWith(QLatin1Char('\n')));
    QVERIFY(!text.contains(QLatin1String("> <")));

    const PlotSettings reader;
    PlotSettings read = reader;
    QVERIFY(readDocument(fileBytes(text), read));

    const QStringList notInFile{"centerColor",     "centerSize",         "showDiagramInfo",
                                "dgrmColorSelection1", "dgrmColorSelection2", "dgrmBgrColor",
                                "dgrmWidgetBgrColor",  "dgrmInfoColor",       "dgrmColorMode"};
    const QStringList got = settingsText(read);
    const QStringList fromFile = settingsText(written);
    const QStringList kept = settingsText(reader);
    int fileValues = 0;
    for (int i = 0; i < got.size(); ++i) {
        const QString name = got.at(i).section(QLatin1Char('='), 0, 0);
        if (notInFile.contains(name)) {
            QCOMPARE(got.at(i), kept.at(i));
        } else if (name == QLatin1String("gridInterval")) {
            QCOMPARE(read.gridInterval, 1.23457);
            ++fileValues;
        } else {
            QCOMPARE(got.at(i), fromFile.at(i));
            ++fileValues;
        }
    }
    QCOMPARE(fileValues, 22);
}

// A family is written escaped and in the locale's encoding, and read back
// as it was.
void PlotSettingsFileTest::escapedAndNonAsciiFamily()
{
    PlotSettings written;
    written.titleFont = makeSettingsFont(QStringLiteral("A \"B\" & <C> \u00c4\u00df"), 14, 50, false);
    const QString text = documentText(written);
    QVERIFY(text.contains(QLatin1String("&quot;B&quot; &amp; &lt;C&gt;")));

    PlotSettings read;
    QVERIFY(readDocument(fileBytes(text), read));
    QCOMPARE(read.titleFont.family(), written.titleFont.family());
}

void PlotSettingsFileTest::valueRules_data()
{
    QTest::addColumn<QByteArray>("elements");
    QTest::addColumn<QStringList>("changes");

    const QByteArray fontRest = " pointSize=\"12\" weight=\"50\" italic=\"0\"/>";
    QTest::newRow("grid and marker indices in range")
            << QByteArray("<PlotOptions GridType=\"5\" EndpointType=\"3\" CenterOfMassType=\"1\"/>")
            << QStringList{"GridType=5", "EndpointType=3", "CenterOfMassType=1",
                           "showPlotInfo=0"};
    QTest::newRow("grid and marker indices out of range")
            << QByteArray("<PlotOptions GridType=\"9\" EndpointType=\"-1\" CenterOfMassType=\"4\""
                          " showPlotInfo=\"1\"/>")
            << QStringList{};
    QTest::newRow("flags: not 0 is true, text reads as 0")
            << QByteArray("<PlotOptions showOnlyEndpoints=\"2\" showCenterofMass=\"-1\""
                          " showPlotInfo=\"yes\" showAxisOnEachSide=\"1\"/>")
            << QStringList{"showOnlyEndpoints=1", "showCenterofMass=1", "showPlotInfo=0",
                           "showAxisOnEachSide=1"};
    QTest::newRow("widths and size at their limits")
            << QByteArray("<PlotSizes sectorLineWidth=\"7\" lineWidth=\"1\" endPointSize=\"30\""
                          " gridInterval=\"2.50\"/>")
            << QStringList{"sectorLineWidth=7", "endPointSize=30", "gridInterval=2.5"};
    QTest::newRow("widths and size outside")
            << QByteArray("<PlotSizes sectorLineWidth=\"8\" lineWidth=\"0\" endPointSize=\"31\""
                          " gridInterval=\"0\"/>")
            << QStringList{};
    QTest::newRow("missing and malformed sizes")
            << QByteArray("<PlotSizes lineWidth=\"abc\" endPointSize=\"99999999999\"/>")
            << QStringList{};
    for (const char *interval : {"-5", "abc", "nan", "inf", "", "1e400", "1,000"}) {
        QTest::addRow("grid interval %s", interval)
                << QByteArray("<PlotSizes sectorLineWidth=\"2\" lineWidth=\"1\" endPointSize=\"8\""
                              " gridInterval=\"") + interval + "\"/>"
                << QStringList{};
    }
    QTest::newRow("grid interval in the C locale")
            << QByteArray("<PlotSizes sectorLineWidth=\"2\" lineWidth=\"1\" endPointSize=\"8\""
                          " gridInterval=\" 1e-3 \"/>")
            << QStringList{"gridInterval=0.001"};
    QTest::newRow("colours: names, keywords, short forms; malformed ones refused")
            << QByteArray("<PlotColors plotColor=\"red\" endpointColor=\"#FFF\""
                          " backgroundColor=\"#12345\" widgetColor=\"\" gridColor=\"#00ff0a\""
                          " infoColor=\"nocolour\"/>")
            << QStringList{"plotColor=#ff0000", "endpointColor=#ffffff", "gridColor=#00ff0a"};
    QTest::newRow("font as written")
            << QByteArray("<Fonts><TitleFont family=\"DejaVu Serif\" pointSize=\"20\""
                          " weight=\"75\" italic=\"1\"/></Fonts>")
            << QStringList{"titleFont=DejaVu Serif/20/75/1"};
    QTest::newRow("font weight 0 stays 0, any italic not 0 is italic")
            << QByteArray("<axisFont family=\"DejaVu Sans\" pointSize=\"9\" weight=\"0\""
                          " italic=\"7\"/>")
            << QStringList{"axisFont=DejaVu Sans/9/0/1"};
    QTest::newRow("font sizes and weights out of range keep the old ones")
            << QByteArray("<scaleFont family=\"X\" pointSize=\"0\" weight=\"100\"/>"
                          "<additionalFont family=\"Y\" pointSize=\"513\" weight=\"-1\"/>"
                          "<axisFont family=\"Z\" pointSize=\"-1\" weight=\"abc\"/>")
            << QStringList{"scaleFont=X/10/0/0", "infoFont=Y/12/0/0", "axisFont=Z/12/0/0"};
    QTest::newRow("font without size or weight, and without family")
            << QByteArray("<TitleFont family=\"W\"/><additionalFont") + fontRest
            << QStringList{"titleFont=W/14/0/0", "infoFont=Arial/12/50/0"};
}

// Every value the dialog could not have produced is passed over and the
// old one kept; the others follow the file's reading rules.
void PlotSettingsFileTest::valueRules()
{
    QFETCH(QByteArray, elements);
    QFETCH(QStringList, changes);

    const PlotSettings start;
    PlotSettings read = start;
    QVERIFY(readDocument(inSettings(elements), read));
    QCOMPARE(settingsText(read), changed(start, changes));
}

void PlotSettingsFileTest::elementRules_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("changes");

    QTest::newRow("element names are case-sensitive")
            << inSettings("<titlefont family=\"X\" pointSize=\"20\"/>"
                          "<plotcolors plotColor=\"#010101\"/>")
            << QStringList{};
    QTest::newRow("a repeated element: the last one wins")
            << inSettings("<PlotColors plotColor=\"#010101\"/><PlotColors plotColor=\"#020202\"/>")
            << QStringList{"plotColor=#020202"};
    QTest::newRow("elements wherever they stand")
            << QByteArray("<?xml version=\"1.0\"?><Other><Deeper>"
                          "<PlotSizes sectorLineWidth=\"3\" lineWidth=\"4\" endPointSize=\"5\""
                          " gridInterval=\"6\"/></Deeper></Other>")
            << QStringList{"sectorLineWidth=3", "lineWidth=4", "endPointSize=5",
                           "gridInterval=6"};
    QTest::newRow("line breaks between tags vanish")
            << QByteArray("<?xml version=\"1.0\"?>\r\n<Settings>\n  <PlotColors\n"
                          " plotColor=\"#030303\"/>\n</Settings>\n")
            << QStringList{"plotColor=#030303"};
    QTest::newRow("no declaration, comments and text are passed over")
            << QByteArray("<Settings><!-- note -->text<PlotOptions GridType=\"2\"/></Settings>")
            << QStringList{"GridType=2", "showPlotInfo=0"};
}

void PlotSettingsFileTest::elementRules()
{
    QFETCH(QByteArray, document);
    QFETCH(QStringList, changes);

    const PlotSettings start;
    PlotSettings read = start;
    QVERIFY(readDocument(document, read));
    QCOMPARE(settingsText(read), changed(start, changes));
}

void PlotSettingsFileTest::brokenDocumentsChangeNothing_data()
{
    QTest::addColumn<QByteArray>("document");

    const QByteArray whole = fileBytes(documentText(PlotSettings()));
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("only a line break") << QByteArray("\n");
    QTest::newRow("cut short after PlotOptions")
            << whole.left(whole.indexOf("<PlotColors"));
    QTest::newRow("cut short inside an element") << whole.left(whole.size() / 2);
    QTest::newRow("without its last end tag") << whole.left(whole.indexOf("</Settings>"));
    // Joined, the name runs into the attribute.
    QTest::newRow("break between a name and its attribute")
            << inSettings("<PlotColors\nplotColor=\"#010101\"/>");
    QTest::newRow("break between two attributes")
            << inSettings("<PlotSizes lineWidth=\"3\"\nendPointSize=\"4\"/>");
    QTest::newRow("two roots") << QByteArray("<Settings/><Settings/>");
    QTest::newRow("not XML") << QByteArray("GridType=3\n");
    QTest::newRow("undefined entity")
            << inSettings("<PlotOptions GridType=\"&nope;\"/>");
    // Entities that would expand to gigabytes stop the reader instead.
    QByteArray bomb = "<?xml version=\"1.0\"?><!DOCTYPE Settings [<!ENTITY a0 \"xxxxxxxxxx\">";
    for (int i = 1; i < 10; ++i) {
        bomb += "<!ENTITY a" + QByteArray::number(i) + " \"";
        for (int j = 0; j < 10; ++j)
            bomb += "&a" + QByteArray::number(i - 1) + ';';
        bomb += "\">";
    }
    bomb += "]><Settings><PlotColors plotColor=\"&a9;\"/></Settings>";
    QTest::newRow("entity expansion") << bomb;
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe<Settings>", 12);
}

// A document that is not well-formed or ends early is an error, and the
// values read before the error are not kept.
void PlotSettingsFileTest::brokenDocumentsChangeNothing()
{
    QFETCH(QByteArray, document);

    const PlotSettings start = unusualSettings();
    PlotSettings read = start;
    QVERIFY(!readDocument(document, read));
    QCOMPARE(settingsText(read), settingsText(start));
}

QTEST_GUILESS_MAIN(PlotSettingsFileTest)
#include "tst_plotsettingsfile.moc"
