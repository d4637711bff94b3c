/*
 * Pins how plot settings are written to and read from their XML file: the exact text, the rule by
 * which each value is taken, replaced or refused, and which documents are turned away as a whole.
 * Most tests copy a PlotSettings, pass a small document to readDocument() and compare the
 * settingsText() lines of the result with changed(), which is the start with the expected lines
 * swapped in. Since the whole list is compared, a value altered by mistake shows as well as one
 * that was missed. The last test runs readFile() on real files, a pipe, a device and a folder. The
 * tests share no state and can run in any order.
 */
#include "options/plotsettingsfile.h"
#include "tests/support/nonregularfiles.h"
#include "tests/support/plotsettingstext.h"

#include <QtTest>

using namespace TestSupport;
using PlotSettingsFile::documentText;
using PlotSettingsFile::readDocument;
using PlotSettingsFile::readFile;
using PlotSettingsFile::ReadResult;

namespace {

// The bytes a text stream writes into a file.
QByteArray fileBytes(const QString &text)
{
    QByteArray bytes;
    // No encoding is set, so the stream uses its default one. Bytes made another way, such as with
    // toUtf8(), could differ for a family name outside ASCII.
    QTextStream out(&bytes, QIODevice::WriteOnly);
    out << text;
    // The stream has a buffer of its own; without the flush the array could still be empty when it
    // is returned.
    out.flush();
    return bytes;
}

// Puts the root around a row's elements and adds a line break only at the very end, so a break
// inside the document is one the row brought along.
QByteArray inSettings(const QByteArray &elements)
{
    return "<?xml version=\"1.0\"?><Settings>" + elements + "</Settings>\n";
}

// `start` with the given "name=value" lines put in place of its own.
QStringList changed(const PlotSettings &start, const QStringList &changes)
{
    QStringList lines = settingsText(start);
    for (const QString &change : changes) {
        // The equals sign stays part of the search text, "GridType=" for the change "GridType=5",
        // so a name cannot match a longer one that begins the same way.
        const QString name = change.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
        bool found = false;
        for (QString &line : lines) {
            if (line.startsWith(name)) {
                line = change;
                found = true;
            }
        }
        // A misspelt name in a data row would otherwise drop out of the expectation unnoticed.
        // qFatal ends the whole test program, not just the row.
        if (!found)
            qFatal("no value %s", qPrintable(name));
    }
    return lines;
}

} // namespace

// Two starting points are in use. From the defaults, a value that is refused looks the same as one
// reset to its default; unusualSettings() lies away from the defaults and tells the two apart. A
// new rule about replacing values belongs in a test that starts from the latter.
class PlotSettingsFileTest : public QObject
{
    Q_OBJECT

private slots:
    void defaultsDocument();
    void roundTripKeepsTheOtherNine();
    void escapedAndNonAsciiFamily();
    void valueRules_data();
    void valueRules();
    void valuesReplacedOrRefused_data();
    void valuesReplacedOrRefused();
    void elementRules_data();
    void elementRules();
    void brokenDocumentsChangeNothing_data();
    void brokenDocumentsChangeNothing();
    void onlyRegularFilesOfBoundedSizeAreRead_data();
    void onlyRegularFilesOfBoundedSizeAreRead();
};

void PlotSettingsFileTest::defaultsDocument()
{
    // The adjacent pieces join into one string, so the expected document is a single line with one
    // line break at its end. Order of elements, order of attributes and spelling of names all
    // count.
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
    // The reading began from unusual settings, so a value the reader had passed over would appear
    // here with its unusual content.
    QCOMPARE(documentText(read), expected);
}

// The 22 values of the file come back (the interval with six significant
// digits); the nine that are not in it keep what the reader held.
void PlotSettingsFileTest::roundTripKeepsTheOtherNine()
{
    PlotSettings written = unusualSettings();
    // More digits than the file keeps: this is written as 1.23457.
    written.gridInterval = 1.23456789;
    const QString text = documentText(written);
    // The reader drops line breaks and joins the lines, so the writer puts its only one after the
    // last tag, where nothing can run together.
    QCOMPARE(text.count(QLatin1Char('\n')), 1);
    QVERIFY(text.endsWith(QLatin1Char('\n')));
    QVERIFY(!text.contains(QLatin1String("> <")));

    // Holds the defaults, while the written settings are unusual ones. Only where the two differ
    // can the loop below tell whether a value came from the file or was kept.
    const PlotSettings reader;
    PlotSettings read = reader;
    QVERIFY(readDocument(fileBytes(text), read));

    // Names as settingsText() spells them. A value added there but not to the file has to be
    // listed here, or the loop will look for it among the written ones.
    const QStringList notInFile{"centerColor",     "centerSize",         "showDiagramInfo",
                                "dgrmColorSelection1", "dgrmColorSelection2", "dgrmBgrColor",
                                "dgrmWidgetBgrColor",  "dgrmInfoColor",       "dgrmColorMode"};
    const QStringList got = settingsText(read);
    const QStringList fromFile = settingsText(written);
    const QStringList kept = settingsText(reader);
    int fileValues = 0;
    // The three lists come from the same function, so index i means the same value in each.
    for (int i = 0; i < got.size(); ++i) {
        const QString name = got.at(i).section(QLatin1Char('='), 0, 0);
        if (notInFile.contains(name)) {
            QCOMPARE(got.at(i), kept.at(i));
        } else if (name == QLatin1String("gridInterval")) {
            // Compared by number and not by line, because the written settings still hold all nine
            // digits.
            QCOMPARE(read.gridInterval, 1.23457);
            ++fileValues;
        } else {
            QCOMPARE(got.at(i), fromFile.at(i));
            ++fileValues;
        }
    }
    // Seven options, seven colours, four sizes and four fonts make 22. The count fails if a value
    // is added to or lost from settingsText() without a change to the list above.
    QCOMPARE(fileValues, 22);
}

// A family is written escaped and in the locale's encoding, and read back
// as it was.
void PlotSettingsFileTest::escapedAndNonAsciiFamily()
{
    PlotSettings written;
    // Holds the quote, the ampersand and both angle brackets, which would break an attribute if
    // written as they are, and two letters outside ASCII.
    written.titleFont = makeSettingsFont(QStringLiteral("A \"B\" & <C> \u00c4\u00df"), 14, 50, false);
    const QString text = documentText(written);
    QVERIFY(text.contains(QLatin1String("&quot;B&quot; &amp; &lt;C&gt;")));

    PlotSettings read;
    // The bytes come from a text stream, so the family passes through the encoding that a saved
    // file would have.
    QVERIFY(readDocument(fileBytes(text), read));
    QCOMPARE(read.titleFont.family(), written.titleFont.family());
}

void PlotSettingsFileTest::valueRules_data()
{
    QTest::addColumn<QByteArray>("elements");
    // The values expected to differ from the defaults afterwards. An empty list means that the
    // document is read without error and changes nothing.
    QTest::addColumn<QStringList>("changes");

    const QByteArray fontRest = " pointSize=\"12\" weight=\"50\" italic=\"0\"/>";
    // showPlotInfo is listed because the element does not give it: a missing flag reads as 0, and
    // this one is 1 by default. The other flags are 0 already.
    QTest::newRow("grid and marker indices in range")
            << QByteArray("<PlotOptions GridType=\"5\" EndpointType=\"3\" CenterOfMassType=\"1\"/>")
            << QStringList{"GridType=5", "EndpointType=3", "CenterOfMassType=1",
                           "showPlotInfo=0"};
    // showPlotInfo is given here to hold it at 1, so that the empty list speaks for the three
    // refused indices alone.
    QTest::newRow("grid and marker indices out of range")
            << QByteArray("<PlotOptions GridType=\"9\" EndpointType=\"-1\" CenterOfMassType=\"4\""
                          " showPlotInfo=\"1\"/>")
            << QStringList{};
    // "yes" is no number and becomes 0, which turns the flag off instead of keeping the old value.
    QTest::newRow("flags: not 0 is true, text reads as 0")
            << QByteArray("<PlotOptions showOnlyEndpoints=\"2\" showCenterofMass=\"-1\""
                          " showPlotInfo=\"yes\" showAxisOnEachSide=\"1\"/>")
            << QStringList{"showOnlyEndpoints=1", "showCenterofMass=1", "showPlotInfo=0",
                           "showAxisOnEachSide=1"};
    // 7 and 30 are the largest values taken and 1 the smallest line width. The line width is
    // missing from the changes because 1 is its default.
    QTest::newRow("widths and size at their limits")
            << QByteArray("<PlotSizes sectorLineWidth=\"7\" lineWidth=\"1\" endPointSize=\"30\""
                          " gridInterval=\"2.50\"/>")
            << QStringList{"sectorLineWidth=7", "endPointSize=30", "gridInterval=2.5"};
    // Each of the three whole numbers lies one step beyond a limit of the row above, and the old
    // values stay.
    QTest::newRow("widths and size outside")
            << QByteArray("<PlotSizes sectorLineWidth=\"8\" lineWidth=\"0\" endPointSize=\"31\""
                          " gridInterval=\"0\"/>")
            << QStringList{};
    // The sector line width is missing, "abc" is no number and 99999999999 does not fit into an
    // int; each leaves the old value in place.
    QTest::newRow("missing and malformed sizes")
            << QByteArray("<PlotSizes lineWidth=\"abc\" endPointSize=\"99999999999\"/>")
            << QStringList{};
    // The interval starts at 10 here, so these rows show only that it ends at 10. That 10 is
    // stored, and not the old value kept, is shown from another start in
    // valuesReplacedOrRefused_data().
    for (const char *interval : {"-5", "abc", "nan", "inf", "", "1e400", "1,000"}) {
        QTest::addRow("grid interval %s", interval)
                << QByteArray("<PlotSizes sectorLineWidth=\"2\" lineWidth=\"1\" endPointSize=\"8\""
                              " gridInterval=\"") + interval + "\"/>"
                << QStringList{};
    }
    // Blanks around the number and an exponent are accepted, and the point is the decimal sign
    // whatever the locale.
    QTest::newRow("grid interval in the C locale")
            << QByteArray("<PlotSizes sectorLineWidth=\"2\" lineWidth=\"1\" endPointSize=\"8\""
                          " gridInterval=\" 1e-3 \"/>")
            << QStringList{"gridInterval=0.001"};
    // #FFF doubles each digit to #ffffff, while five digits form no colour. In the eight-digit
    // forms of the next row the first pair is the opacity: ff00ff00 is fully opaque and taken as
    // #00ff00, 80ffffff is refused.
    QTest::newRow("colours: names, keywords, short forms; malformed ones refused")
            << QByteArray("<PlotColors plotColor=\"red\" endpointColor=\"#FFF\""
                          " backgroundColor=\"#12345\" widgetColor=\"\" gridColor=\"#00ff0a\""
                          " infoColor=\"nocolour\"/>")
            << QStringList{"plotColor=#ff0000", "endpointColor=#ffffff", "gridColor=#00ff0a"};
    // The colour dialog gives opaque colours only, and the file could not
    // keep any other.
    QTest::newRow("colours: translucent ones refused")
            << QByteArray("<PlotColors plotColor=\"#00000000\" endpointColor=\"transparent\""
                          " backgroundColor=\"#80ffffff\" gridColor=\"#ff00ff00\"/>")
            << QStringList{"gridColor=#00ff00"};
    // A font line reads family/size/weight/italic, so this one is DejaVu Serif, 20 points, weight
    // 75, italic.
    QTest::newRow("font as written")
            << QByteArray("<Fonts><TitleFont family=\"DejaVu Serif\" pointSize=\"20\""
                          " weight=\"75\" italic=\"1\"/></Fonts>")
            << QStringList{"titleFont=DejaVu Serif/20/75/1"};
    // The font stands directly under the root here, without the Fonts element around it, and is
    // read all the same.
    QTest::newRow("font weight 0 stays 0, any italic not 0 is italic")
            << QByteArray("<axisFont family=\"DejaVu Sans\" pointSize=\"9\" weight=\"0\""
                          " italic=\"7\"/>")
            << QStringList{"axisFont=DejaVu Sans/9/0/1"};
    // A size of 0 or less is the font's default size, 12 points.
    QTest::newRow("font sizes of 0 or less give 12, others out of range keep the old ones")
            << QByteArray("<scaleFont family=\"X\" pointSize=\"0\" weight=\"100\"/>"
                          "<additionalFont family=\"Y\" pointSize=\"513\" weight=\"-1\"/>"
                          "<axisFont family=\"Z\" pointSize=\"-1\" weight=\"abc\"/>")
            << QStringList{"scaleFont=X/12/0/0", "infoFont=Y/12/0/0", "axisFont=Z/12/0/0"};
    // fontRest starts with a blank and closes the tag, so the second element is complete but has
    // no family: Arial stays, while size 12 and weight 50 are taken. In the file this font is
    // additionalFont, in the settings lines infoFont.
    QTest::newRow("font without size or weight, and without family")
            << QByteArray("<TitleFont family=\"W\"/><additionalFont") + fontRest
            << QStringList{"titleFont=W/12/0/0", "infoFont=Arial/12/50/0"};
}

// Every value the dialog could not have produced is passed over and the
// old one kept; the others follow the file's reading rules.
void PlotSettingsFileTest::valueRules()
{
    QFETCH(QByteArray, elements);
    QFETCH(QStringList, changes);

    const PlotSettings start;
    PlotSettings read = start;
    // Reading succeeds even where every value is refused; a value out of range does not make the
    // document a broken one.
    QVERIFY(readDocument(inSettings(elements), read));
    QCOMPARE(settingsText(read), changed(start, changes));
}

// Colours with more than two digits a channel keep the upper eight bits of each: #abcdefabc splits
// into abc, def and abc and gives #abdeab.
void PlotSettingsFileTest::valuesReplacedOrRefused_data()
{
    QTest::addColumn<QByteArray>("elements");
    QTest::addColumn<QStringList>("changes");

    // From settings away from the defaults: interval 2.5, title font 21 pt.
    const QByteArray sizes = "<PlotSizes sectorLineWidth=\"7\" lineWidth=\"3\" endPointSize=\"30\"";
    // The prefix leaves its tag open for each row to add an interval and close it. Its sizes 7, 3
    // and 30 equal those of the start, so only the interval counts as a change.
    for (const char *interval : {"0", "-5", "abc", "", "nan", "inf", "1e400"}) {
        QTest::addRow("grid interval %s is stored as 10", interval)
                << sizes + " gridInterval=\"" + interval + "\"/>" << QStringList{"gridInterval=10"};
    }
    QTest::newRow("no grid interval is stored as 10")
            << sizes + "/>" << QStringList{"gridInterval=10"};
    // A missing size is replaced by 12 and does not keep the 21 from before; the next row shows
    // the opposite for a size that is given but too large.
    QTest::newRow("font without pointSize gets 12 pt")
            << QByteArray("<TitleFont family=\"W\" weight=\"63\" italic=\"0\"/>")
            << QStringList{"titleFont=W/12/63/0"};
    // 513 is refused and 21 stays, yet family and weight of the same element are taken: each
    // attribute is judged by itself.
    QTest::newRow("font size above the dialog's limit keeps the old one")
            << QByteArray("<TitleFont family=\"W\" pointSize=\"513\" weight=\"63\"/>")
            << QStringList{"titleFont=W/21/63/0"};
    // Colours with 12 and 16 bits a channel, kept as the file and the
    // store keep every colour: eight bits a channel.
    QTest::newRow("colours of 9 and 12 digits")
            << QByteArray("<PlotColors plotColor=\"#123412341234\" endpointColor=\"#abcdefabc\""
                          " backgroundColor=\"#FFFF00000000\" gridColor=\"#80123456\"/>")
            << QStringList{"plotColor=#121212", "endpointColor=#abdeab", "backgroundColor=#ff0000"};
    // The longest value taken. One character more makes the whole document an error, as
    // brokenDocumentsChangeNothing_data() shows.
    QTest::newRow("a family of 256 characters is read")
            << "<axisFont family=\"" + QByteArray(256, 'f') + "\" pointSize=\"9\"/>"
            << QStringList{"axisFont=" + QString(256, QLatin1Char('f')) + "/9/0/0"};
    // A doctype has to stand before the root, so this row carries no root of its own and the test
    // adds one.
    QTest::newRow("a doctype without entities is no error")
            << QByteArray("<!DOCTYPE Settings><PlotColors plotColor=\"#010101\"/>")
            << QStringList{"plotColor=#010101"};
}

// The cases the reader replaces (an interval not above 0, a missing font
// size) and the colour forms it takes; the other refusals stay.
void PlotSettingsFileTest::valuesReplacedOrRefused()
{
    QFETCH(QByteArray, elements);
    QFETCH(QStringList, changes);

    const PlotSettings start = unusualSettings();
    PlotSettings read = start;
    // inSettings() would put the doctype inside the root, which is not well-formed. Here the root
    // is opened between the two parts instead: <!DOCTYPE Settings><Settings><PlotColors and so on.
    if (elements.startsWith("<!DOCTYPE")) {
        QVERIFY(readDocument(elements.replace("<PlotColors", "<Settings><PlotColors")
                                     + "</Settings>",
                             read));
    } else {
        QVERIFY(readDocument(inSettings(elements), read));
    }
    QCOMPARE(settingsText(read), changed(start, changes));
}

void PlotSettingsFileTest::elementRules_data()
{
    // A complete document, root included, since these rows are also about what surrounds the
    // elements.
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("changes");

    // Elements with unknown names are skipped without an error, so reading succeeds and nothing
    // changes.
    QTest::newRow("element names are case-sensitive")
            << inSettings("<titlefont family=\"X\" pointSize=\"20\"/>"
                          "<plotcolors plotColor=\"#010101\"/>")
            << QStringList{};
    // Both elements are read in turn and the second overwrites the first, so the order in the file
    // matters.
    QTest::newRow("a repeated element: the last one wins")
            << inSettings("<PlotColors plotColor=\"#010101\"/><PlotColors plotColor=\"#020202\"/>")
            << QStringList{"plotColor=#020202"};
    // Neither the name of the root nor the depth plays a part; the reader goes by the element's
    // own name.
    QTest::newRow("elements wherever they stand")
            << QByteArray("<?xml version=\"1.0\"?><Other><Deeper>"
                          "<PlotSizes sectorLineWidth=\"3\" lineWidth=\"4\" endPointSize=\"5\""
                          " gridInterval=\"6\"/></Deeper></Other>")
            << QStringList{"sectorLineWidth=3", "lineWidth=4", "endPointSize=5",
                           "gridInterval=6"};
    // The break inside the tag is followed by a blank, so once it is dropped a separator remains
    // between PlotColors and plotColor. Without that blank the two would fuse, which is a row of
    // the broken documents.
    QTest::newRow("line breaks between tags vanish")
            << QByteArray("<?xml version=\"1.0\"?>\r\n<Settings>\n  <PlotColors\n"
                          " plotColor=\"#030303\"/>\n</Settings>\n")
            << QStringList{"plotColor=#030303"};
    // The second change comes from the missing showPlotInfo attribute, which reads as 0, and not
    // from the comment or the text.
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

    // A well-formed document that the next rows cut at chosen places, so that the cut is the only
    // thing wrong with them.
    const QByteArray whole = fileBytes(documentText(PlotSettings()));
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("only a line break") << QByteArray("\n");
    // PlotOptions is complete and could be read before the end is found missing. Its defaults must
    // still not reach the settings.
    QTest::newRow("cut short after PlotOptions")
            << whole.left(whole.indexOf("<PlotColors"));
    QTest::newRow("cut short inside an element") << whole.left(whole.size() / 2);
    // Every value is present here; only the end tag of the root is gone, and that alone fails the
    // document.
    QTest::newRow("without its last end tag") << whole.left(whole.indexOf("</Settings>"));
    // Joined, the name runs into the attribute.
    QTest::newRow("break between a name and its attribute")
            << inSettings("<PlotColors\nplotColor=\"#010101\"/>");
    // With the break dropped, endPointSize follows directly on the closing quote of lineWidth, and
    // XML requires a blank between attributes.
    QTest::newRow("break between two attributes")
            << inSettings("<PlotSizes lineWidth=\"3\"\nendPointSize=\"4\"/>");
    QTest::newRow("two roots") << QByteArray("<Settings/><Settings/>");
    QTest::newRow("not XML") << QByteArray("GridType=3\n");
    QTest::newRow("undefined entity")
            << inSettings("<PlotOptions GridType=\"&nope;\"/>");
    // Entities that would expand to gigabytes stop the reader instead.
    QByteArray bomb = "<?xml version=\"1.0\"?><!DOCTYPE Settings [<!ENTITY a0 \"xxxxxxxxxx\">";
    // Each entity is ten references to the one before: a0 has 10 characters, a1 has 100, and a9
    // would have 10,000,000,000.
    for (int i = 1; i < 10; ++i) {
        bomb += "<!ENTITY a" + QByteArray::number(i) + " \"";
        for (int j = 0; j < 10; ++j)
            bomb += "&a" + QByteArray::number(i - 1) + ';';
        bomb += "\">";
    }
    bomb += "]><Settings><PlotColors plotColor=\"&a9;\"/></Settings>";
    QTest::newRow("entity expansion") << bomb;
    // The length is given because the first byte is zero; taken as a plain string, the array would
    // end there and be empty.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe<Settings>", 12);

    // Declared entities let a small file make values of gigabytes, each
    // reference within the reader's own limit.
    const QByteArray declared = "<?xml version=\"1.0\"?><!DOCTYPE Settings [<!ENTITY f \"";
    // Refused although it would expand to just five characters, so it is not the size of the
    // result that decides.
    QTest::newRow("a declared entity")
            << declared + "Serif\">]><Settings><TitleFont family=\"&f;\"/></Settings>";
    QByteArray many = declared + QByteArray(4000, 'x') + "\">]><Settings><TitleFont family=\"";
    // 1000 references of three characters each add only 3000 bytes, but would expand to a value of
    // 4,000,000 characters.
    for (int i = 0; i < 1000; ++i)
        many += "&f;";
    QTest::newRow("an entity of 4000 characters used 1000 times")
            << many + "\"/></Settings>";
    // One more than the longest value that is read.
    QTest::newRow("a value of 257 characters")
            << inSettings("<TitleFont family=\"" + QByteArray(257, 'f') + "\"/>");
    // Each reference stands for one letter, so the value has 300 characters after decoding. The
    // element is one the settings do not have, so the limit applies to attributes that would not
    // be used as well.
    QByteArray references;
    for (int i = 0; i < 300; ++i)
        references += "&#65;";
    QTest::newRow("a value of 300 character references")
            << inSettings("<Unknown note=\"" + references + "\"/>");
    // The blanks alone fill the limit and the tags go beyond it. The document is well-formed
    // otherwise, and it goes to readDocument() directly, so the limit holds there and not only for
    // files.
    QTest::newRow("larger than 1 MiB")
            << inSettings("<!--" + QByteArray(PlotSettingsFile::MaxFileSize, ' ') + "-->"
                          "<PlotOptions GridType=\"1\"/>");
}

// A document that is not well-formed or ends early is an error, and the
// values read before the error are not kept.
void PlotSettingsFileTest::brokenDocumentsChangeNothing()
{
    QFETCH(QByteArray, document);

    const PlotSettings start = unusualSettings();
    PlotSettings read = start;
    QVERIFY(!readDocument(document, read));
    // The start is away from the defaults, so a value taken from the front part of a cut document
    // would show here.
    QCOMPARE(settingsText(read), settingsText(start));
}

void PlotSettingsFileTest::onlyRegularFilesOfBoundedSizeAreRead_data()
{
    QTest::addColumn<QString>("kind");
    // The enum is stored and compared as int, which spares it a metatype.
    QTest::addColumn<int>("result");

    QTest::newRow("a settings file") << "file" << int(ReadResult::Read);
    // Exactly the limit is still read; the next row is one byte above it and is refused.
    QTest::newRow("a settings file of 1 MiB") << "largest" << int(ReadResult::Read);
    QTest::newRow("one byte more") << "too large" << int(ReadResult::NotSettings);
    // Sparse: takes no room, and would take 2 GB to read.
    QTest::newRow("a file of 2 GB") << "huge" << int(ReadResult::NotSettings);
    // Opening a pipe for reading normally blocks until a writer comes, and the device in the next
    // row never ends, so neither can be judged by reading it.
    QTest::newRow("a named pipe") << "pipe" << int(ReadResult::NotOpened);
    QTest::newRow("an endless device") << "/dev/zero" << int(ReadResult::NotOpened);
    QTest::newRow("a folder") << "folder" << int(ReadResult::NotOpened);
    QTest::newRow("no such file") << "missing" << int(ReadResult::NotOpened);
}

// What is not a regular file is never waited on or read, and a file too
// large for settings is not read; the settings stay as they were.
void PlotSettingsFileTest::onlyRegularFilesOfBoundedSizeAreRead()
{
    QFETCH(QString, kind);
    QFETCH(int, result);

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("settings.xml"));
    // Declared after the folder and so destroyed before it: the guard is gone by the time the
    // folder is removed.
    std::unique_ptr<FifoGuard> pipe;
    const QByteArray document = fileBytes(documentText(PlotSettings()));
    if (kind == QLatin1String("pipe")) {
        pipe = std::make_unique<FifoGuard>(path);
        QVERIFY(pipe->created());
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind.startsWith(QLatin1Char('/'))) {
        // A kind that begins with a slash is itself the path, and nothing is created for it.
        path = kind;
    } else if (kind != QLatin1String("missing")) {
        // The file is local to this block, so it is closed and its buffer written out before
        // readFile() opens the same path.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(document);
        // Blanks after the document, up to the size wanted.
        if (kind == QLatin1String("largest") || kind == QLatin1String("too large")) {
            // The comparison counts as 1 or 0, so the size is the limit or one byte more. XML
            // allows blanks after the root, so the document stays well-formed and the size alone
            // decides.
            const qint64 size = PlotSettingsFile::MaxFileSize + (kind == "too large");
            file.write(QByteArray(int(size - document.size()), ' '));
        }
        // The shift is done in 64 bits because 2 << 30 does not fit into an int. Where the file
        // system refuses the size, the row is skipped, not failed.
        if (kind == QLatin1String("huge") && !file.resize(qint64(2) << 30))
            QSKIP("no sparse file of 2 GB can be made here");
    }

    const PlotSettings start = unusualSettings();
    PlotSettings read = start;
    // The result alone would not reveal a reader that waited or read the whole huge file before
    // refusing it; the time taken does.
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(int(readFile(path, read)), result);
    QVERIFY2(clock.elapsed() < 1000, "the reader waited or read far too much");
    if (pipe)
        QVERIFY(!pipe->fired());
    // The file holds the defaults and the start does not, so a successful read must change the
    // text. documentText() is compared because the values that are not in the file keep their
    // unusual content.
    if (result == int(ReadResult::Read))
        QCOMPARE(documentText(read), documentText(PlotSettings()));
    else
        QCOMPARE(settingsText(read), settingsText(start));
}

// Sets up a QCoreApplication only, so the tests here must get by without windows; fonts and
// colours serve as plain values.
QTEST_GUILESS_MAIN(PlotSettingsFileTest)
#include "tst_plotsettingsfile.moc"
