/*
 * Checks how the main window's settings get into the QSettings store and back out of it. For
 * writing, a main window is closed and the store is then opened separately to compare texts, the
 * number of keys or the window's place. For reading, one raw text is put under one key, and the
 * PlotSettings read back must hold either that value or what stands in for a bad one. The tests
 * share one store, so it is cleared before each of them.
 */
#include "app/mainwindow.h"
#include "app/settingsstore.h"
#include "tests/support/plotsettingstext.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QSettings>

#include <limits>

using TestSupport::settingsStore;

namespace {

// QSettings cannot be copied; returning one by value works because it is built directly in the
// caller's variable. The two names must be those the application uses, or the tests would look
// into a different store.
QSettings store()
{
    return QSettings(QStringLiteral("KORVA"), QStringLiteral("Tandrevo"));
}

// The settings read from a store holding only `stored` under `key`.
PlotSettings readWithStored(const QString &key, const QString &stored)
{
    // Writing and reading go through one object, so the value need not reach the disk in between.
    // It goes in as text whatever the setting's type, and the keys not stored give their defaults.
    QSettings s = store();
    s.setValue(key, stored);
    return SettingsStore::readPlotSettings(s);
}

// A workspace window that refuses to close.
class StubbornWindow : public QWidget
{
protected:
    // An ignored close event makes close() on this window return false.
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

} // namespace

class SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and again before each data row, so a key
    // stored by one row cannot reach the next.
    void init() { settingsStore().clear(); }

    void emptyStoreGivesDefaults();
    void acceptedCloseWritesStoredForms_data();
    void acceptedCloseWritesStoredForms();
    void acceptedCloseWritesAllKeys();
    void refusedCloseWritesNothing();
    void unwritableStoreIsReported();
    void readRules_data();
    void readRules();
    void storedValuesOutOfBounds_data();
    void storedValuesOutOfBounds();
    void roundTrip();
};

void SettingsTest::emptyStoreGivesDefaults()
{
    // The store has just been emptied, so whatever the window holds now is a default.
    MainWindow window;
    // The default place, or as much of it as the screen holds.
    const QRect area = availableAreaAt(QPoint(0, 0));
    // With the margins, the free area has to be at least 1296 by 1072 for the full default size to
    // be expected. A screen of exactly 1280 by 1024 takes the other branch.
    if (area.width() >= 1280 + 16 && area.height() >= 1024 + 48) {
        QCOMPARE(window.pos(), QPoint(0, 0));
        QCOMPARE(window.size(), QSize(1280, 1024));
    } else {
        // Not below the window's least size, which may not fit either.
        const QSize least = window.minimumSizeHint();
        QCOMPARE(window.pos(), area.topLeft());
        QVERIFY(window.width() <= qMax(area.width(), least.width()));
        QVERIFY(window.height() <= qMax(area.height(), least.height()));
    }
    QVERIFY(window.openFileDir.isEmpty());
    QVERIFY(window.saveFileDir.isEmpty());

    const PlotSettings &s = window.plotSettings;
    QCOMPARE(s.GridType, 0);
    QCOMPARE(s.EndpointType, 0);
    QCOMPARE(s.CenterOfMassType, 0);
    QCOMPARE(s.plotColor, QColor(Qt::black));
    QCOMPARE(s.widgetColor, QColor(0xc0, 0xc0, 0xc0));
    QCOMPARE(s.infoColor, QColor(Qt::red));
    QCOMPARE(s.sectorColor, QColor(Qt::green));
    QCOMPARE(s.centerColor, QColor(Qt::blue));
    QCOMPARE(s.sectorLineWidth, 2);
    QCOMPARE(s.lineWidth, 1);
    QCOMPARE(s.endPointSize, 8);
    QCOMPARE(s.centerSize, 10);
    QCOMPARE(s.showOnlyEndpoints, false);
    QCOMPARE(s.showCenterofMass, false);
    QCOMPARE(s.showPlotInfo, true);
    QCOMPARE(s.showAxisOnEachSide, false);
    QCOMPARE(s.showDiagramInfo, true);
    QCOMPARE(s.gridInterval, 10.0);
    QCOMPARE(s.dgrmColorSelection1, QColor(Qt::blue));
    QCOMPARE(s.dgrmColorSelection2, QColor(Qt::black));
    QCOMPARE(s.dgrmBgrColor, QColor(Qt::white));
    QCOMPARE(s.dgrmWidgetBgrColor, QColor(0xc0, 0xc0, 0xc0));
    QCOMPARE(s.dgrmInfoColor, QColor(Qt::red));
    QCOMPARE(s.dgrmColorMode, 0);

    const QList<QPair<QFont, int>> fonts = {
        {s.titleFont, 14}, {s.axisFont, 12}, {s.scaleFont, 10}, {s.infoFont, 12}};
    for (const auto &font : fonts) {
        QCOMPARE(font.first.family(), QStringLiteral("Arial"));
        QCOMPARE(font.first.pointSize(), font.second);
        // The default weight is the bottom of the accepted range, not the normal weight QFont
        // would choose by itself.
        QCOMPARE(font.first.weight(), 0);
        QCOMPARE(font.first.style(), QFont::StyleNormal);
    }
}

// Each row holds the exact text that a window with default settings has to leave in the store:
// colours as lower-case #rrggbb, flags as 1 or 0, and an interval of 10.0 as "10".
void SettingsTest::acceptedCloseWritesStoredForms_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");

    QTest::newRow("plotColor") << "plotColor" << "#000000";
    QTest::newRow("widgetColor") << "widgetColor" << "#c0c0c0";
    QTest::newRow("sectorColor") << "sectorColor" << "#00ff00";
    QTest::newRow("showPlotInfo") << "showPlotInfo" << "1";
    QTest::newRow("showOnlyEndpoints") << "showOnlyEndpoints" << "0";
    QTest::newRow("gridInterval") << "gridInterval" << "10";
    QTest::newRow("endPointSize") << "endPointSize" << "8";
    QTest::newRow("titleFontFamily") << "titleFontFamily" << "Arial";
    QTest::newRow("titleFontPointSize") << "titleFontPointSize" << "14";
    QTest::newRow("titleFontWeight") << "titleFontWeight" << "0";
    QTest::newRow("titleFontItalic") << "titleFontItalic" << "0";
    QTest::newRow("scaleFontPointSize") << "scaleFontPointSize" << "10";
    QTest::newRow("openFileDir") << "openFileDir" << "";
}

void SettingsTest::acceptedCloseWritesStoredForms()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    {
        // The inner block ends the window's life before the store is opened, so anything written
        // at the close or during destruction is already there.
        MainWindow window;
        window.show();
        QVERIFY(window.close());
    }
    QSettings s = store();
    // toString() gives an empty text for a missing key too, so without this check the openFileDir
    // row would pass with nothing written.
    QVERIFY2(s.contains(key), qPrintable(key));
    QCOMPARE(s.value(key).toString(), stored);
}

void SettingsTest::acceptedCloseWritesAllKeys()
{
    {
        MainWindow window;
        window.show();
        // Place and size differ from the defaults, so the values found in the store can only come
        // from this window.
        window.move(40, 30);
        window.resize(900, 700);
        QVERIFY(window.close());
    }
    QSettings s = store();
    // A setting added to or dropped from the store changes this number, and the line has to
    // follow.
    QCOMPARE(s.allKeys().size(), 47);
    QCOMPARE(s.value(QStringLiteral("pos")).toPoint(), QPoint(40, 30));
    QCOMPARE(s.value(QStringLiteral("size")).toSize(), QSize(900, 700));
}

void SettingsTest::refusedCloseWritesNothing()
{
    MainWindow window;
    window.show();
    auto *stubborn = new StubbornWindow;
    stubborn->setWindowTitle(QStringLiteral("stays"));
    window.addWorkspaceWindow(stubborn);
    // One refusal inside the workspace has to stop the close of the whole main window, which then
    // stays on screen.
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
    // A key found here would mean that the settings were written before it was certain that the
    // window closes.
    QVERIFY(store().allKeys().isEmpty());
}

void SettingsTest::unwritableStoreIsReported()
{
    // A folder where the store's file should be: it cannot be written.
    const QString file = settingsStore().storeFile();
    // The file has to go first, because mkpath() cannot make a folder where a file stands.
    QFile::remove(file);
    QVERIFY(QDir().mkpath(file));
    TestSupport::ModalCatcher catcher;
    {
        MainWindow window;
        window.show();
        // The close still succeeds: a store that cannot be written is reported but does not keep
        // the window open.
        QVERIFY(window.close());
    }
    // The folder is removed before the messages are compared, so that a failed comparison does not
    // leave it in the way of later tests.
    QVERIFY(QDir(file).removeRecursively());
    QCOMPARE(catcher.texts(),
             QStringList{QStringLiteral("The settings were not saved: %1 cannot be written.")
                                 .arg(QDir::toNativeSeparators(file))});
    QCOMPARE(catcher.titles(), QStringList{QString()});
}

void SettingsTest::readRules_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("upper-case hex colour") << "plotColor" << "#FF0000" << QVariant(QColor(Qt::red));
    QTest::newRow("colour name") << "plotColor" << "red" << QVariant(QColor(Qt::red));
    // A text that is no colour gives an invalid QColor, not the default black. Numbers behave
    // differently: the rows below expect their default.
    QTest::newRow("no colour") << "plotColor" << "xyz" << QVariant(QColor());
    // An interval must be above 0, so 0, a negative number and plain text all end at the default
    // of 10.
    QTest::newRow("interval 0") << "gridInterval" << "0" << QVariant(10.0);
    QTest::newRow("interval -5") << "gridInterval" << "-5" << QVariant(10.0);
    QTest::newRow("interval text") << "gridInterval" << "abc" << QVariant(10.0);
    QTest::newRow("interval 2.5") << "gridInterval" << "2.5" << QVariant(2.5);
    // The flag rows match QVariant's rule for texts: empty, "0" and "false" in upper or lower case
    // are false, anything else is true, even "no". This flag is true by default, so a false result
    // must come from the store.
    QTest::newRow("flag empty") << "showPlotInfo" << "" << QVariant(false);
    QTest::newRow("flag 0") << "showPlotInfo" << "0" << QVariant(false);
    QTest::newRow("flag FALSE") << "showPlotInfo" << "FALSE" << QVariant(false);
    QTest::newRow("flag no") << "showPlotInfo" << "no" << QVariant(true);
    // This flag is false by default, so a true result cannot be the default either.
    QTest::newRow("flag 1") << "showOnlyEndpoints" << "1" << QVariant(true);
    // Text that is no integer reads as 0, which no width is: the default.
    QTest::newRow("integer text") << "lineWidth" << "wide" << QVariant(1);
    QTest::newRow("integer") << "lineWidth" << "3" << QVariant(3);
}

void SettingsTest::readRules()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QVariant, expected);

    const PlotSettings read = readWithStored(key, stored);

    // A key without a branch below leaves the variant invalid and the comparison fails, so a new
    // key in the rows needs its own branch.
    QVariant actual;
    if (key == QLatin1String("plotColor"))
        actual = read.plotColor;
    else if (key == QLatin1String("gridInterval"))
        actual = read.gridInterval;
    else if (key == QLatin1String("showPlotInfo"))
        actual = read.showPlotInfo;
    else if (key == QLatin1String("showOnlyEndpoints"))
        actual = read.showOnlyEndpoints;
    else if (key == QLatin1String("lineWidth"))
        actual = read.lineWidth;
    QCOMPARE(actual, expected);
}

void SettingsTest::storedValuesOutOfBounds_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");   // the value's line; the others stay default

    // Both ends of int are valid integers as texts, so a failed conversion cannot turn them away;
    // a check of the bounds has to.
    const QString least = QString::number(std::numeric_limits<int>::min());
    const QString most = QString::number(std::numeric_limits<int>::max());
    // outside holds texts that must read as the default, inside one at the edge of the range that
    // must be kept, and insideLine the line it then gives. For sectorLineWidth, 0 and 8 are
    // outside and 7 is kept. A font's line joins its parts, so a point size of 512 shows as
    // "Arial/512/0/0", with the others at their defaults.
    const struct
    {
        const char *key;
        QStringList outside;
        QString inside;
        QString insideLine;
    } cases[] = {
        {"GridType", {"6", "-1"}, "5", "GridType=5"},
        {"EndpointType", {"4", least}, "3", "EndpointType=3"},
        {"CenterOfMassType", {"-1", most}, "3", "CenterOfMassType=3"},
        {"sectorLineWidth", {least, "8", "0"}, "7", "sectorLineWidth=7"},
        {"lineWidth", {most, "0"}, "7", "lineWidth=7"},
        {"endPointSize", {least, "31"}, "30", "endPointSize=30"},
        {"centerSize", {most, "0"}, "1", "centerSize=1"},
        {"dgrmColorMode", {"2", "-1"}, "1", "dgrmColorMode=1"},
        {"titleFontPointSize", {"100000", "0", "-1"}, "512", "titleFont=Arial/512/0/0"},
        {"infoFontPointSize", {"513", least}, "1", "infoFont=Arial/1/0/0"},
        {"axisFontWeight", {"100", "-1"}, "99", "axisFont=Arial/12/99/0"},
        {"scaleFontFamily", {QString(257, QLatin1Char('x'))}, QString(256, QLatin1Char('y')),
         "scaleFont=" + QString(256, QLatin1Char('y')) + "/10/0/0"},
    };
    for (const auto &c : cases) {
        // No line: every value is the default.
        for (const QString &value : c.outside)
            QTest::addRow("%s %s", c.key, qPrintable(value.left(12))) << c.key << value << QString();
        // Row names take only the first 12 characters of a value, as the font families here are
        // 256 and 257 characters long.
        QTest::addRow("%s %s kept", c.key, qPrintable(c.inside.left(12)))
                << c.key << c.inside << c.insideLine;
    }
}

// A stored value the options dialog could not give reads as its default:
// the dialog and the drawing rely on the bounds (a size of -2^31 overflowed
// the dialog, one of 2^31 - 1 hid the end points).
void SettingsTest::storedValuesOutOfBounds()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, expected);

    const QStringList read = TestSupport::settingsText(readWithStored(key, stored));
    QStringList wanted = TestSupport::settingsText(PlotSettings());
    // "lineWidth=7" gives "lineWidth=". The equals sign keeps the name from matching a longer one
    // that starts the same way.
    const QString name = expected.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
    for (QString &line : wanted) {
        if (!expected.isEmpty() && line.startsWith(name))
            line = expected;
    }
    // The whole list is compared, so a bad value that upsets some other setting fails the row as
    // well.
    QCOMPARE(read, wanted);
}

void SettingsTest::roundTrip()
{
    PlotSettings written;
    written.GridType = VertHorizontalGrid;
    written.EndpointType = Cross;
    written.CenterOfMassType = Triangle;
    written.plotColor = QColor(0x12, 0x34, 0x56);
    written.dgrmInfoColor = QColor(0xab, 0xcd, 0xef);
    written.lineWidth = 7;
    written.centerSize = 30;
    written.showCenterofMass = true;
    written.showPlotInfo = false;
    // More digits than the store keeps: the text written has six significant ones.
    written.gridInterval = 1.23456789;
    written.dgrmColorMode = Plain;
    written.titleFont = QFont(QStringLiteral("DejaVu Sans"), 17, 63, false);
    written.infoFont = QFont(QStringLiteral("Arial"), 9, 25, false);
    // The store has only a flag for the slant, so oblique is written as "1". QFont::italic() is
    // true for oblique fonts as well, which is why the check below uses it and not the style.
    written.infoFont.setStyle(QFont::StyleOblique);

    {
        // The destructor of this QSettings writes out pending changes before the second object
        // reads.
        QSettings s = store();
        SettingsStore::writePlotSettings(s, written);
    }
    QSettings s = store();
    QCOMPARE(s.value(QStringLiteral("infoFontItalic")).toString(), QStringLiteral("1"));
    QCOMPARE(s.value(QStringLiteral("gridInterval")).toString(), QStringLiteral("1.23457"));

    const PlotSettings read = SettingsStore::readPlotSettings(s);
    QCOMPARE(read.GridType, written.GridType);
    QCOMPARE(read.EndpointType, written.EndpointType);
    QCOMPARE(read.CenterOfMassType, written.CenterOfMassType);
    QCOMPARE(read.plotColor, written.plotColor);
    QCOMPARE(read.dgrmInfoColor, written.dgrmInfoColor);
    QCOMPARE(read.lineWidth, 7);
    QCOMPARE(read.centerSize, 30);
    QCOMPARE(read.showCenterofMass, true);
    QCOMPARE(read.showPlotInfo, false);
    // 1.23456789 went through the text "1.23457", so a comparison with written.gridInterval would
    // fail.
    QCOMPARE(read.gridInterval, 1.23457);
    // Compared with the number and not with Plain, so a change of the enumerator's value shows
    // here.
    QCOMPARE(read.dgrmColorMode, 1);
    QCOMPARE(read.titleFont.family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(read.titleFont.pointSize(), 17);
    QCOMPARE(read.titleFont.weight(), 63);
    QCOMPARE(read.titleFont.italic(), false);
    QCOMPARE(read.infoFont.weight(), 25);
    QCOMPARE(read.infoFont.italic(), true);
}

TANDREVO_TEST_MAIN(SettingsTest)
#include "tst_settings.moc"
