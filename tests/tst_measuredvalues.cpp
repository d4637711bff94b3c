/*
 * The tests check the "measured values" feature in two layers. The first calls the plain functions
 * on hand-made input: setupTexts turns a settings list into display texts, computeMeasuredValues
 * and valueTexts turn tracks into numbers and then texts, and measuredValuesFile joins settings,
 * values and shown texts into the bytes of the saved file. The second drives the real main window:
 * setUpTwoTracks imports and configures datasets, clickMeasuredValues presses the toolbar button,
 * infoWindows finds the opened CInfoDlg windows and save answers their file dialog. Both layers
 * use the same two tracks, whose results can be worked out by hand.
 */
#include "app/mainwindow.h"
#include "datasets/initialisation.h"
#include "statistics/cinfodlg.h"
#include "statistics/measuredvalues.h"
#include "tests/support/datasetdriver.h"
#include "tests/support/mainwindowdialogs.h"
#include "tests/support/savedialog.h"
#include "tests/support/nonregularfiles.h"
#include "tests/support/testsupport.h"
#include "tests/support/trackfixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>

using TestSupport::MessageRecord;
using TestSupport::ModalCatcher;
using TestSupport::answerSaveDialog;
using TestSupport::catchMessages;
using TestSupport::messageTexts;

namespace {

// Two processed tracks: (0,0) (3,4) (3,0) and (0,0) (-2,0); path lengths
// 9 and 2, end distances 3 and 2.
const QList<QVector<QPointF>> TwoTracks{{{0, 0}, {3, 4}, {3, 0}}, {{0, 0}, {-2, 0}}};

// The same tracks in a track file: pixels from (100, 100), y pointing down.
const QList<QVector<QPointF>> TwoTracksInPixels{{{100, 100}, {103, 96}, {103, 100}},
                                                {{100, 100}, {98, 100}}};

// 21 set-up texts; `changes` maps positions to texts.
DatasetSettings settingsWith(const QMap<int, QString> &changes)
{
    // The list is read by position. As the rows below use it: 0 slice mode (0 range, 1 exact), 1
    // and 2 slice bounds, 3 split switch, 4 and 5 its bounds, 6 distance switch, 7 kind (0 euclid,
    // 1 accumulated), 8 comparison (0 between, 1 more, 2 less), 9 and 10 bounds, 11 velocity
    // switch, 12 comparison with the same codes, 13 and 14 bounds, 19 rotation switch, 20 angle.
    DatasetSettings settings{"0", "1", "1000", "0", "", "", "0", "0", "", "", "",
                             "0", "", "", "", "1", "0", "1", "0", "0", ""};
    // Keys must lie within 0 to 20: operator[] on a list does not extend it, unlike on a map.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        settings[it.key()] = it.value();
    return settings;
}

// Flattens the struct so that one QCOMPARE covers all seven texts. The order here is the order of
// the "texts" column in setupRows_data; changing one means changing the other.
QStringList asList(const SetupTexts &texts)
{
    return {texts.sliceLength,       texts.split,        texts.distanceThreshold,
            texts.distanceUnit,      texts.velocityThreshold, texts.velocityUnit,
            texts.rotation};
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // The marker keeps a file that can't be opened apart from one that is empty, so a failed
    // comparison shows which of the two happened. Opening without the Text flag leaves CR LF as it
    // is on disk.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

QByteArray crlfLines(const QStringList &lines)
{
    QByteArray bytes;
    // The line end follows the last line as well, and an empty string becomes a bare CR LF, which
    // is how the blank line before the table is made. UTF-8 turns µ into two bytes.
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// The file of the two tracks as the GUI test sets them up: µm and min,
// interval 2, slices 1 to 1000, accumulated distance between 1 and 100,
// faster than 0.5.
const QByteArray TwoTracksFile = crlfLines({
        QString::fromUtf8("Slice length\tFrom\t1\tTo\t1000"),
        "Number of tracks\t2",
        "Split dataset\tNot selected",
        QString::fromUtf8("Threshold distance accumulated [µm]\tbetween\t1\tand\t100"),
        QString::fromUtf8("Velocity distance[µm/min]\tfaster than\t0.5"),
        "Rotation\tNot selected",
        "FMI\tX\t-0.333333\tY\t0",
        "Directness\t0.666667",
        QString::fromUtf8("Center of mass[µm]\tX\t0.5\tY\t0\tLength\t0.5"),
        "Rayleight Test(Using endpoints)\tPValue\t1",
        "",
        QString::fromUtf8("Accumulated distance [µm]\tMin\t2\tMax\t9\tMean\t5.5\tStd Dev\t4.94975"),
        QString::fromUtf8("Euclidean distance [µm]\tMin\t2\tMax\t3\tMean\t2.5\tStd Dev\t0.707107"),
        QString::fromUtf8("Velocity [µm/min]\tMin\t1\tMax\t2.25\tMean\t1.625\tStd Dev\t0.883883"),
});

template <typename T>
T *child(QWidget *parent, const char *name)
{
    return TestSupport::dialogChild<T>(parent, name);
}

QString text(QWidget *window, const char *name)
{
    // findChild matches on type as well as name, so for a label it returns null and the second
    // lookup takes over. That lets one list of names mix the read-only fields with the unit labels
    // beside them.
    if (auto *edit = window->findChild<QLineEdit *>(QLatin1String(name)))
        return edit->text();
    return child<QLabel>(window, name)->text();
}

} // namespace

// Qt Test runs init() and cleanup() around every test function and, for the ones with data, around
// every row. No dataset, selection or open window therefore carries over from one case to the
// next; `window` and `session` come from the fixture and are valid only between the two calls.
class MeasuredValuesTest : public QObject, protected TestSupport::DatasetSessionFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Plain texts and numbers.
    void setupRows_data();
    void setupRows();
    void valuesOfTwoTracks();
    void fewTracks();
    void goldenFile();
    void settingsLines_data();
    void settingsLines();

    // The window in the main window.
    void form();
    void refusals_data();
    void refusals();
    void stopsAtFirstUninitialisedDataset();
    void openThroughActionAndSaveThroughDialog();
    void cancelWritesNothing();
    void unwritableTarget_data();
    void unwritableTarget();
    void escapeClosesTheWorkspaceWindow();

private:
    // Imports the two tracks as a.txt (and `more` copies), sets up the
    // selected ones as the golden file says and selects `selection`.
    void setUpTwoTracks(const QList<int> &initialised, const QList<int> &selection,
                        const QStringList &names = {"a.txt"});
    QList<MessageRecord> clickMeasuredValues(const std::function<void()> &onMessage = {});
    QList<CInfoDlg *> infoWindows() const;
    // `filters` receives the file dialog's name filters.
    static void save(CInfoDlg *dialog, const QString &path, ModalCatcher &catcher,
                     QStringList *filters = nullptr);
};

void MeasuredValuesTest::init()
{
    startSession();
    // Mouse clicks and visibility checks need a window that is really on screen. If this fails, Qt
    // Test does not run the test function itself.
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void MeasuredValuesTest::cleanup()
{
    endSession();
}

void MeasuredValuesTest::setupRows_data()
{
    QTest::addColumn<DatasetSettings>("settings");
    QTest::addColumn<QStringList>("texts");

    const QString notSelected = "Not selected.";
    // With mode 0 the slice text joins positions 1 and 2. The unit texts stay empty as long as
    // their threshold is switched off.
    QTest::newRow("defaults, nothing switched on")
            << settingsWith({}) << QStringList{"1 to 1000", notSelected, notSelected, "",
                                               notSelected, "", notSelected};
    // Slice and split values stay as typed.
    QTest::newRow("exact slices, split")
            << settingsWith({{0, "1"}, {1, "07"}, {3, "1"}, {4, "02"}, {5, "9"}})
            << QStringList{"07", "From 02 to 9", notSelected, "", notSelected, "", notSelected};
    // A mode that is neither 0 nor 1 leaves the slice text empty rather than falling back to the
    // range; the other rows are not affected.
    QTest::newRow("slice mode neither")
            << settingsWith({{0, "2"}})
            << QStringList{"", notSelected, notSelected, "", notSelected, "", notSelected};

    // Thresholds are numbers written again; the kind follows the distance.
    QTest::newRow("distance less than, euclid")
            << settingsWith({{6, "1"}, {7, "0"}, {8, "2"}, {9, "10.50"}, {10, "99"}})
            << QStringList{"1 to 1000", notSelected, "less than 10.5  (euclid)", "[µm]",
                           notSelected, "", notSelected};
    // Only "between" uses the second bound, so the 5 in position 10 must not appear. 100 stays
    // "100", without decimals or exponent.
    QTest::newRow("distance more than, accumulated")
            << settingsWith({{6, "1"}, {7, "1"}, {8, "1"}, {9, "100"}, {10, "5"}})
            << QStringList{"1 to 1000", notSelected, "More than 100  (accumulated)", "[µm]",
                           notSelected, "", notSelected};
    // "abc" reads as 0 instead of suppressing the text, and 1234567.8 is cut to six significant
    // digits, which puts it into exponent form.
    QTest::newRow("distance between, not a number")
            << settingsWith({{6, "1"}, {7, "1"}, {8, "0"}, {9, "abc"}, {10, "1234567.8"}})
            << QStringList{"1 to 1000", notSelected, "Between 0 and 1.23457e+06  (accumulated)",
                           "[µm]", notSelected, "", notSelected};
    // The unit depends on the switch alone: with an unknown comparison the text is empty, yet
    // "[µm]" still shows.
    QTest::newRow("distance, unknown comparison")
            << settingsWith({{6, "1"}, {8, "3"}, {9, "4"}})
            << QStringList{"1 to 1000", notSelected, "", "[µm]", notSelected, "", notSelected};
    QTest::newRow("velocity slower than")
            << settingsWith({{11, "1"}, {12, "2"}, {13, "0.750"}})
            << QStringList{"1 to 1000", notSelected, notSelected, "", "Slower than 0.75",
                           "[µm/min]", notSelected};
    // As with distances, the second bound (8) is ignored outside "between".
    QTest::newRow("velocity faster than")
            << settingsWith({{11, "1"}, {12, "1"}, {13, "3"}, {14, "8"}})
            << QStringList{"1 to 1000", notSelected, notSelected, "", "Faster than 3",
                           "[µm/min]", notSelected};
    QTest::newRow("velocity between")
            << settingsWith({{11, "1"}, {12, "0"}, {13, "1"}, {14, "2.5"}})
            << QStringList{"1 to 1000", notSelected, notSelected, "", "Between 1 and 2.5",
                           "[µm/min]", notSelected};
    // An empty comparison must not be read as 0, which would turn it into "Between 0 and 0".
    QTest::newRow("velocity, no comparison")
            << settingsWith({{11, "1"}, {12, ""}})
            << QStringList{"1 to 1000", notSelected, notSelected, "", "", "[µm/min]",
                           notSelected};
    // The angle is a number written again with six significant digits, unlike the slice and split
    // values, which are copied.
    QTest::newRow("rotation")
            << settingsWith({{19, "1"}, {20, "12.3456789"}})
            << QStringList{"1 to 1000", notSelected, notSelected, "", notSelected, "",
                           "12.3457"};
    // Read by position, a short list must not be read past its end.
    QTest::newRow("short list")
            << DatasetSettings{"1", "5", "", "1", "3"}
            << QStringList{"5", "From 3 to ", notSelected, "", notSelected, "", notSelected};
    // A missing slice mode is not the same as mode 0: the slice text is empty, not a range with
    // blank bounds.
    QTest::newRow("empty list")
            << DatasetSettings{}
            << QStringList{"", notSelected, notSelected, "", notSelected, "", notSelected};
}

void MeasuredValuesTest::setupRows()
{
    QFETCH(DatasetSettings, settings);
    QFETCH(QStringList, texts);
    // The units go in bare; setupTexts adds the brackets and joins the two for the velocity,
    // giving "[µm]" and "[µm/min]".
    QCOMPARE(asList(setupTexts(settings, QString::fromUtf8("µm"), "min")), texts);
}

void MeasuredValuesTest::valuesOfTwoTracks()
{
    const TrackSet set = TestSupport::trackSet(TwoTracks);
    // The last argument is the time between two points. The first track takes 2 steps, so 4 time
    // units for a path of 9, which is 2.25; the second takes 1 step, 2 units for a path of 2,
    // which is 1.
    const MeasuredValues values = computeMeasuredValues(set.points, set.trackLengths,
                                                        set.trackCount, 2);
    const ValueTexts texts = valueTexts(values, "mm", "sec");

    QCOMPARE(texts.tracks, QString("2"));
    // FMI x: (3/9 - 2/2) / 2; directness: (3/9 + 2/2) / 2.
    QCOMPARE(texts.fmi, QString("X: -0.333333  Y: 0"));
    QCOMPARE(texts.directness, QString("0.666667"));
    // The mean of the end points (3,0) and (-2,0). The length is the distance of that mean from
    // the origin, not a mean of the two end distances, which would be 2.5.
    QCOMPARE(texts.centerOfMass, QString("X: 0.5  Y: 0  Length: 0.5"));
    QCOMPARE(texts.centerUnit, QString("[mm]"));
    // Opposite end points: the mean direction vanishes, p = 1.
    QCOMPARE(texts.rayleigh, QString("pValue: 1 (Using endpoints)"));

    QCOMPARE(texts.table.rowTitles, QStringList({"Accumulated distance [mm]",
                                                 "Euclidean distance [mm]", "Velocity [mm/sec]"}));
    QCOMPARE(texts.table.columnTitles, QStringList({"Min", "Max", "Mean", "Std Dev"}));
    // The deviation divides by n - 1: for the distances 9 and 2 it is 7 / sqrt(2) = 4.94975, where
    // dividing by n would give 3.5. In the same way 3 and 2 give 0.707107, and 2.25 and 1 give
    // 0.883883.
    QCOMPARE(texts.table.cells, QList<QStringList>({{"2", "9", "5.5", "4.94975"},
                                                    {"2", "3", "2.5", "0.707107"},
                                                    {"1", "2.25", "1.625", "0.883883"}}));
}

void MeasuredValuesTest::fewTracks()
{
    // One track: its end point is the centre of mass.
    TrackSet one = TestSupport::trackSet({{{0, 0}, {1, 1}, {-6, 8}}});
    // The track passes through (1,1), but only its end (-6,8) counts, at a distance of sqrt(36 +
    // 64) = 10.
    MeasuredValues values = computeMeasuredValues(one.points, one.trackLengths, one.trackCount, 1);
    QCOMPARE(valueTexts(values, "mm", "min").centerOfMass, QString("X: -6  Y: 8  Length: 10"));
    QCOMPARE(values.trackCount, 1);

    // No tracks: the centre at the origin, the rest as the measures give it.
    values = computeMeasuredValues({}, {}, 0, 1);
    const ValueTexts texts = valueTexts(values, "mm", "min");
    QCOMPARE(texts.tracks, QString("0"));
    QCOMPARE(texts.centerOfMass, QString("X: 0  Y: 0  Length: 0"));
    // Not finite values are written as the number format gives them.
    QCOMPARE(texts.fmi, QString("X: nan  Y: nan"));
    QCOMPARE(texts.rayleigh, QString("pValue: nan (Using endpoints)"));
    // The three table rows exist even without tracks. Their contents are not pinned down here.
    QCOMPARE(texts.table.cells.size(), 3);
}

void MeasuredValuesTest::goldenFile()
{
    // The values of a saved window, set up with µm and min, slices 10 to
    // 100, accumulated distance between 50 and 200.5, slower than 0.75.
    const DatasetSettings settings = settingsWith(
            {{1, "10"}, {2, "100"}, {6, "1"}, {7, "1"}, {8, "0"}, {9, "50"}, {10, "200.5"},
             {11, "1"}, {12, "2"}, {13, "0.75"}, {14, "9"}});
    // The values are set by hand instead of computed, so the test covers the file's layout and
    // number format alone. values.trackCount is left untouched: the number in the file must come
    // from shown.tracks.
    MeasuredValues values;
    values.fmiX = 0.1234567;
    values.fmiY = -0.05;
    values.directness = 0.5;
    values.comX = 12.5;
    values.comY = -3.25;
    values.comLength = 12.915610;
    values.rayleighPValue = 0.001234567;

    ShownTexts shown;
    shown.tracks = "42";
    // The units arrive with their brackets already on, and the file's captions take them over as
    // they are.
    shown.distanceUnit = QString::fromUtf8("[µm]");
    shown.velocityUnit = QString::fromUtf8("[µm/min]");
    shown.centerUnit = QString::fromUtf8("[µm]");
    // The table's texts are copied, not formatted again.
    shown.table.rowTitles = QStringList{QString::fromUtf8("Accumulated distance [µm]"),
                                        QString::fromUtf8("Euclidean distance [µm]"),
                                        QString::fromUtf8("Velocity [µm/min]")};
    shown.table.columnTitles = QStringList{"Min", "Max", "Mean", "Std Dev"};
    // "1.20" is the telling cell: formatted again as a number it would lose its trailing zero.
    shown.table.cells = {{"1", "500", "100", "50"},
                         {"0.5", "300", "80.25", "40"},
                         {"0.21", "3.5", "1.20", "0.8"}};

    // The bytes are spelled out rather than built with crlfLines, so this test doesn't depend on
    // that helper. The escape \xb5 ends at the "m" because m is no hex digit; a letter from a to f
    // in that place would be swallowed into it.
    const QByteArray expected =
            "Slice length\tFrom\t10\tTo\t100\r\n"
            "Number of tracks\t42\r\n"
            "Split dataset\tNot selected\r\n"
            "Threshold distance accumulated [\xc2\xb5m]\tbetween\t50\tand\t200.5\r\n"
            "Velocity distance[\xc2\xb5m/min]\tslower than\t0.75\r\n"
            "Rotation\tNot selected\r\n"
            "FMI\tX\t0.123457\tY\t-0.05\r\n"
            "Directness\t0.5\r\n"
            "Center of mass[\xc2\xb5m]\tX\t12.5\tY\t-3.25\tLength\t12.9156\r\n"
            "Rayleight Test(Using endpoints)\tPValue\t0.00123457\r\n"
            "\r\n"
            "Accumulated distance [\xc2\xb5m]\tMin\t1\tMax\t500\tMean\t100\tStd Dev\t50\r\n"
            "Euclidean distance [\xc2\xb5m]\tMin\t0.5\tMax\t300\tMean\t80.25\tStd Dev\t40\r\n"
            "Velocity [\xc2\xb5m/min]\tMin\t0.21\tMax\t3.5\tMean\t1.20\tStd Dev\t0.8\r\n";
    // Settings, values and shown texts each supply different lines: thresholds and slices come
    // from the first, the results from the second, the track number, units and table from the
    // third. The 9 in position 14 must not show up, since "slower than" has one bound.
    QCOMPARE(measuredValuesFile(settings, values, shown), expected);
}

void MeasuredValuesTest::settingsLines_data()
{
    QTest::addColumn<DatasetSettings>("settings");
    QTest::addColumn<QStringList>("lines");   // lines 1 and 3 to 6

    // A threshold that is off is written without kind or unit, so its caption differs from the one
    // used when it is on.
    const QString noDistance = "Threshold distance\tNot selected";
    const QString noVelocity = "Velocity distance\tNot selected";
    const QString noRotation = "Rotation\tNot selected";
    const QString noSplit = "Split dataset\tNot selected";
    const QString sliceRange = "Slice length\tFrom\t1\tTo\t1000";

    // Copied, not converted: "007" and "010" would lose their leading zeros if they went through a
    // number.
    QTest::newRow("exact slices and split, as typed")
            << settingsWith({{0, "1"}, {1, "007"}, {3, "1"}, {4, "002"}, {5, "010"}})
            << QStringList{"Slice length\t007", "Split dataset\tFrom\t002\tTo\t010", noDistance,
                           noVelocity, noRotation};
    // The line is emptied, not dropped. Lines further down keep their positions, which
    // settingsLines relies on when it picks them by index.
    QTest::newRow("slice mode neither")
            << settingsWith({{0, "x"}})
            << QStringList{"", noSplit, noDistance, noVelocity, noRotation};
    // The upper bound plays no part outside "between".
    QTest::newRow("more than 100, euclid")
            << settingsWith({{6, "1"}, {7, "0"}, {8, "1"}, {9, "100"}, {10, "7"}})
            << QStringList{sliceRange, noSplit, "Threshold distance euclid [mm]\tmore than\t100",
                           noVelocity, noRotation};
    QTest::newRow("less than, not a number")
            << settingsWith({{6, "1"}, {7, "1"}, {8, "2"}, {9, "ten"}})
            << QStringList{sliceRange, noSplit,
                           "Threshold distance accumulated [mm]\tless than\t0", noVelocity,
                           noRotation};
    // Here the caption and the unit go as well, whereas in the window an unknown comparison still
    // shows the unit.
    QTest::newRow("unknown comparisons give empty lines")
            << settingsWith({{6, "1"}, {8, "5"}, {11, "1"}, {12, "-1"}})
            << QStringList{sliceRange, noSplit, "", "", noRotation};
    QTest::newRow("velocity faster, between")
            << settingsWith({{11, "1"}, {12, "1"}, {13, "2.50"}})
            << QStringList{sliceRange, noSplit, noDistance,
                           "Velocity distance[mm/sec]\tfaster than\t2.5", noRotation};
    QTest::newRow("velocity between, rotation")
            << settingsWith({{11, "1"}, {12, "0"}, {13, "1"}, {14, "3"}, {19, "1"},
                             {20, "12.3456789"}})
            << QStringList{sliceRange, noSplit, noDistance,
                           "Velocity distance[mm/sec]\tbetween\t1\tand\t3", "Rotation\t12.3457"};
    // Every switch lies beyond the end of this two-entry list and has to count as off.
    QTest::newRow("short list")
            << DatasetSettings{"1", "4"}
            << QStringList{"Slice length\t4", noSplit, noDistance, noVelocity, noRotation};
}

void MeasuredValuesTest::settingsLines()
{
    QFETCH(DatasetSettings, settings);
    QFETCH(QStringList, lines);

    // The units come through setupTexts, so the file function gets what a window would show,
    // including an empty unit when a threshold is off.
    const SetupTexts setup = setupTexts(settings, "mm", "sec");
    ShownTexts shown;
    shown.distanceUnit = setup.distanceUnit;
    shown.velocityUnit = setup.velocityUnit;
    const QByteArray bytes = measuredValuesFile(settings, MeasuredValues(), shown);

    // Fourteen lines, each ending in CR LF, the last one too.
    QCOMPARE(bytes.count("\r\n"), 14);
    // The equal counts mean that no LF stands without its CR.
    QCOMPARE(bytes.count('\n'), 14);
    QVERIFY(bytes.endsWith("\r\n"));
    // Cutting the final CR LF first keeps split() from adding an empty fifteenth entry. The first
    // thirteen entries still end in CR; the last one has none.
    const QList<QByteArray> written = bytes.left(bytes.size() - 2).split('\n');
    QStringList chosen;
    // chopped(1) drops the CR that splitting at LF leaves behind. Index 1 is the track number, and
    // from index 6 on the results follow.
    for (int index : {0, 2, 3, 4, 5})
        chosen << QString::fromUtf8(written.at(index)).chopped(1);
    QCOMPARE(chosen, lines);
    // The blank line between results and table. The three lines after it hold a title and four
    // name and value pairs each, hence eight tabs.
    QCOMPARE(written.at(10), QByteArray("\r"));
    // A table without texts still gives its nine fields.
    QCOMPARE(written.at(13), QByteArray(8, '\t'));
}

void MeasuredValuesTest::form()
{
    // The dialog sits on the stack but carries WA_DeleteOnClose, so it must not be closed here:
    // closing would have Qt delete an object that the scope destroys itself.
    CInfoDlg dialog(nullptr);
    QCOMPARE(dialog.widgetKind(), 3);
    // 585 x 500 is the least size and 600 x 500 the largest; both grow to
    // fit the platform's fonts.
    QCOMPARE(dialog.size().expandedTo(QSize(585, 500)), dialog.size());
    QCOMPARE(dialog.minimumSize(), dialog.size());
    // If fonts push the minimum to, say, 620 x 510, the maximum follows to 620 x 510, because a
    // maximum below the minimum would make no sense.
    QCOMPARE(dialog.maximumSize(), QSize(600, 500).expandedTo(dialog.minimumSize()));
    QCOMPARE(dialog.windowTitle(), QString("Dialog"));
    QCOMPARE(dialog.contextMenuPolicy(), Qt::CustomContextMenu);
    QVERIFY(dialog.testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                                      | Qt::WindowContextHelpButtonHint)));

    const QList<QPair<const char *, QString>> captions{
            {"label", "Slice length in dataset"}, {"label_2", "Number of current used tracks"},
            {"label_13", "Split dataset"},        {"label_14", "Threshold distance"},
            {"label_15", "Threshold velocity"},   {"label_16", "Rotation [deg]"},
            {"label_3", "Forward Migration Index"}, {"label_6", "Directness"},
            {"label_7", "Center of mass"},        {"label_11", "Rayleigh test"}};
    // Paired with `captions` by index, so both lists must keep the same order and length.
    const QList<const char *> fields{"sliceLengthEdit", "tracksEdit", "splitEdit",
                                     "threshDistanceEdit", "threshVelocityEdit", "rotationEdit",
                                     "FMIEdit", "directEdit", "centerEdit", "rayleightTB"};
    // Starting below zero lets the first field pass even at y = 0.
    int lastTop = -1;
    for (int row = 0; row < captions.size(); ++row) {
        auto *caption = child<QLabel>(&dialog, captions.at(row).first);
        auto *field = child<QLineEdit>(&dialog, fields.at(row));
        QCOMPARE(caption->text(), captions.at(row).second);
        QVERIFY(caption->font().bold());
        QVERIFY(field->isReadOnly());
        QVERIFY(field->text().isEmpty());
        // Top to bottom, caption and field on one line.
        QVERIFY(field->y() > lastTop);
        QCOMPARE(caption->y(), field->y());
        lastTop = field->y();
    }
    for (const char *unit : {"distUnit", "threshUnit", "cofUnit"}) {
        QCOMPARE(child<QLabel>(&dialog, unit)->text(), QString("unit"));
        QVERIFY(!child<QLabel>(&dialog, unit)->font().bold());
    }
    auto *table = child<QTableWidget>(&dialog, "tableWidget");
    auto *button = child<QPushButton>(&dialog, "saveButton");
    QCOMPARE(button->text(), QString("Save values"));
    QVERIFY(table->y() > lastTop);
    QVERIFY(button->y() >= table->geometry().bottom());
    QVERIFY(child<QLineEdit>(&dialog, "tracksEdit")->width()
            < child<QLineEdit>(&dialog, "splitEdit")->width());

    // The tab chain of the form, among the widgets that take tab focus.
    QStringList chain;
    QWidget *widget = child<QWidget>(&dialog, "sliceLengthEdit");
    // The focus chain is a ring with no end of its own, so the count stops the walk. It also
    // passes labels and inner widgets that take no tab focus; those are skipped. rotationEdit is
    // not among the first eleven, although it has its place in the layout above.
    for (; chain.size() < 11; widget = widget->nextInFocusChain()) {
        if (widget->focusPolicy() & Qt::TabFocus)
            chain << widget->objectName();
    }
    QCOMPARE(chain, QStringList({"sliceLengthEdit", "tracksEdit", "splitEdit",
                                 "threshDistanceEdit", "threshVelocityEdit", "FMIEdit",
                                 "directEdit", "centerEdit", "rayleightTB", "tableWidget",
                                 "saveButton"}));
}

void MeasuredValuesTest::setUpTwoTracks(const QList<int> &initialised,
                                        const QList<int> &selection, const QStringList &names)
{
    // All files get the same tracks, so datasets differ in name and set-up only, and a window can
    // be told apart by its title.
    for (const QString &name : names)
        session->driver->writeFile(name, TestSupport::trackFile(TwoTracksInPixels));
    session->driver->importFiles(names);

    // Selecting shows the first dataset's set-up in the form; fill it after.
    session->driver->select(initialised);
    QWidget *form = window->initialisation;
    child<QLineEdit>(form, "time_Edit")->setText("2");
    child<QComboBox>(form, "comboBox_4")->setCurrentIndex(1);
    child<QCheckBox>(form, "dist_CheckBox")->setChecked(true);
    child<QRadioButton>(form, "accum_Radio")->setChecked(true);
    child<QComboBox>(form, "dist_ComboBox")->setCurrentText("between");
    child<QLineEdit>(form, "dist_FromEdit")->setText("1");
    child<QLineEdit>(form, "dist_ToEdit")->setText("100");
    child<QCheckBox>(form, "velo_CheckBox")->setChecked(true);
    child<QComboBox>(form, "velo_ComboBox")->setCurrentText("faster than");
    child<QLineEdit>(form, "velo_FromEdit")->setText("0.5");
    // Applying must raise no message. On a mismatch QCOMPARE returns from this helper only: the
    // caller goes on, with the selection below not made, and the test counts as failed.
    QCOMPARE(messageTexts(session->driver->apply("1", 2)), QStringList());
    // A selection separate from the initialised datasets lets a test ask for values of a dataset
    // that was never set up.
    session->driver->select(selection);
}

QList<MessageRecord> MeasuredValuesTest::clickMeasuredValues(const std::function<void()> &onMessage)
{
    // The click goes to the real toolbar button rather than to the action's trigger(), so the test
    // also covers that the action sits in the toolbar and is enabled.
    QWidget *button = window->fileToolBar->widgetForAction(window->informationAct);
    return catchMessages([button] { QTest::mouseClick(button, Qt::LeftButton); }, {},
                         onMessage);
}

QList<CInfoDlg *> MeasuredValuesTest::infoWindows() const
{
    return TestSupport::workspaceWindowsOf<CInfoDlg>(*window);
}

void MeasuredValuesTest::save(CInfoDlg *dialog, const QString &path, ModalCatcher &catcher,
                              QStringList *filters)
{
    answerSaveDialog(catcher, path);
    if (filters) {
        // The installed answer is copied before the handler is replaced. Calling catcher.handler
        // from inside the new one would call itself without end.
        const auto answer = catcher.handler;
        catcher.handler = [answer, filters](QWidget *widget) {
            // The filters are read before the answer is passed on, while the dialog is certain to
            // be still open. Other widgets, such as a message box, go straight to the answer.
            if (auto *fileDialog = qobject_cast<QFileDialog *>(widget))
                *filters = fileDialog->nameFilters();
            return answer(widget);
        };
    }
    // The catcher has to be armed by now, since this click brings up the dialog it must answer.
    QTest::mouseClick(child<QPushButton>(dialog, "saveButton"), Qt::LeftButton);
}

void MeasuredValuesTest::refusals_data()
{
    QTest::addColumn<bool>("imported");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing imported") << false << "No dataset imported";
    QTest::newRow("nothing selected") << true << "No dataset selected";
}

void MeasuredValuesTest::refusals()
{
    QFETCH(bool, imported);
    QFETCH(QString, message);
    if (imported) {
        session->driver->writeFile("a.txt", TestSupport::trackFile(TwoTracksInPixels));
        session->driver->importFiles({"a.txt"});
        // Leaves the dataset imported but unselected whatever the import did to the selection, so
        // the second refusal is the one reached.
        window->datasetList->clearSelection();
    }
    const QList<MessageRecord> messages = clickMeasuredValues();
    QCOMPARE(messageTexts(messages), QStringList{message});
    QCOMPARE(messages.at(0).title, QString());
    QCOMPARE(messages.at(0).parent, static_cast<QWidget *>(window));
    // A refusal must not leave an empty window behind.
    QVERIFY(infoWindows().isEmpty());
}

void MeasuredValuesTest::stopsAtFirstUninitialisedDataset()
{
    // a.txt and c.txt are set up, b.txt between them is not, and all three are selected. Skipping
    // b.txt instead of stopping would show up as a second window, for c.txt.
    setUpTwoTracks({0, 2}, {0, 1, 2}, {"a.txt", "b.txt", "c.txt"});

    QList<int> windowsAtMessage;
    const QList<MessageRecord> messages =
            clickMeasuredValues([this, &windowsAtMessage] { windowsAtMessage << infoWindows().size(); });

    QCOMPARE(messageTexts(messages), QStringList{"Dataset b.txt not initialized"});
    QCOMPARE(messages.at(0).parent, static_cast<QWidget *>(window));
    // Counted while the message is up: the window for a.txt is already there, so datasets are
    // handled one after the other and not checked in advance.
    QCOMPARE(windowsAtMessage, QList<int>{1});
    const QList<CInfoDlg *> opened = infoWindows();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.at(0)->windowTitle(), QString("Measured values for a.txt"));
    QVERIFY(opened.at(0)->isVisible());
}

void MeasuredValuesTest::openThroughActionAndSaveThroughDialog()
{
    setUpTwoTracks({0}, {0});
    QVERIFY(messageTexts(clickMeasuredValues()).isEmpty());
    const QList<CInfoDlg *> opened = infoWindows();
    QCOMPARE(opened.size(), 1);
    CInfoDlg *dialog = opened.at(0);
    QCOMPARE(dialog->windowTitle(), QString("Measured values for a.txt"));
    QCOMPARE(dialog->windowModality(), Qt::NonModal);
    QVERIFY(dialog->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    // The results match valuesOfTwoTracks although the file holds pixels: (103, 96) counts from
    // the start (100, 100) with y turned round, giving (3, 4). Both tracks meet the thresholds,
    // with paths 9 and 2 between 1 and 100 and speeds 2.25 and 1 above 0.5, so the number stays 2.
    const QList<QPair<const char *, QString>> shown{
            {"sliceLengthEdit", "1 to 1000"},
            {"tracksEdit", "2"},
            {"splitEdit", "Not selected."},
            {"threshDistanceEdit", "Between 1 and 100  (accumulated)"},
            {"distUnit", QString::fromUtf8("[µm]")},
            {"threshVelocityEdit", "Faster than 0.5"},
            {"threshUnit", QString::fromUtf8("[µm/min]")},
            {"rotationEdit", "Not selected."},
            {"FMIEdit", "X: -0.333333  Y: 0"},
            {"directEdit", "0.666667"},
            {"centerEdit", "X: 0.5  Y: 0  Length: 0.5"},
            {"cofUnit", QString::fromUtf8("[µm]")},
            {"rayleightTB", "pValue: 1 (Using endpoints)"}};
    for (const auto &field : shown)
        QCOMPARE(text(dialog, field.first), field.second);

    auto *table = child<QTableWidget>(dialog, "tableWidget");
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->item(2, 3)->text(), QString("0.883883"));
    const QRect cell = table->visualItemRect(table->item(0, 0));
    // A double click followed by a key would open a line edit in an editable table. No editor may
    // appear and the cell must keep its text.
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClicks(table->viewport(), "7");
    QVERIFY(!table->findChild<QLineEdit *>());
    QCOMPARE(table->item(0, 0)->text(), QString("2"));

    // Saved through the real dialog; the name gets no extension, and a
    // second save replaces the whole file.
    QTemporaryDir dir;
    const QString path = dir.filePath("values");
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Longer than the expected file, so any writing that fails to truncate leaves x's at the
        // end and breaks the comparison.
        old.write(QByteArray(4000, 'x'));
    }
    // The first round replaces the foreign content, the second the file just saved.
    for (int round = 0; round < 2; ++round) {
        ModalCatcher catcher;
        QStringList filters;
        save(dialog, path, catcher, &filters);
        QCOMPARE(catcher.titles().value(0), QString("Save values"));
        QCOMPARE(filters, QStringList{".txt (*.txt)"});
        QCOMPARE(readAll(path), TwoTracksFile);
    }
    // The exact listing rules out both an added "values.txt" and a leftover temporary file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"values"});

    // A second window of the same dataset shows the same.
    QVERIFY(messageTexts(clickMeasuredValues()).isEmpty());
    // Another click opens a further window instead of raising the first one.
    QCOMPARE(infoWindows().size(), 2);
    for (const auto &field : shown)
        QCOMPARE(text(infoWindows().at(1), field.first), field.second);
}

void MeasuredValuesTest::cancelWritesNothing()
{
    setUpTwoTracks({0}, {0});
    clickMeasuredValues();
    QTemporaryDir dir;
    // With the empty folder as current directory, a stray write to a relative name would land
    // where the listing below finds it.
    QVERIFY(QDir::setCurrent(dir.path()));
    ModalCatcher catcher;
    save(infoWindows().value(0), QString(), catcher);
    // Only the file dialog came up: no message.
    QCOMPARE(catcher.titles(), QStringList{"Save values"});
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    // Done before `dir` goes out of scope, as some systems refuse to remove a folder that is the
    // current directory.
    QDir::setCurrent(QDir::tempPath());
}

void MeasuredValuesTest::unwritableTarget_data()
{
    QTest::addColumn<QString>("path");   // in the temporary folder
    QTest::addColumn<bool>("device");
    QTest::newRow("folder that does not exist") << "missing/values.txt" << false;
    // A full device of the test's own, never the system's.
    QTest::newRow("full device") << "full" << true;
}

void MeasuredValuesTest::unwritableTarget()
{
    QFETCH(QString, path);
    QFETCH(bool, device);
    QTemporaryDir dir;
    const QString target = QDir(dir.path()).absoluteFilePath(path);
    // Creating device nodes usually needs special rights, so the row is skipped where that fails
    // instead of reported as an error.
    if (device && !TestSupport::makeFullDeviceNode(target))
        QSKIP("no device node can be made here");
    setUpTwoTracks({0}, {0});
    clickMeasuredValues();

    ModalCatcher catcher;
    save(infoWindows().value(0), target, catcher);
    // The file dialog comes first and the failure message after it, so the report is the last text
    // caught.
    const QString report = catcher.texts().last();
    // Only the start is compared; the reason after the colon depends on the system.
    QVERIFY2(report.startsWith("The file " + QDir::toNativeSeparators(target)
                               + " was not saved: "),
             qPrintable(report));
    // A device is never replaced.
    QVERIFY(!QFileInfo(target).isFile());
    if (device)
        QVERIFY(TestSupport::isCharacterDevice(target));
    QCOMPARE(catcher.titles().last(), QString());
    QVERIFY(!catcher.watchdogFired);
}

void MeasuredValuesTest::escapeClosesTheWorkspaceWindow()
{
    setUpTwoTracks({0}, {0});
    clickMeasuredValues();
    clickMeasuredValues();
    QCOMPARE(infoWindows().size(), 2);
    // QPointer turns null when the dialog is destroyed, which a plain pointer could not show.
    QPointer<CInfoDlg> first = infoWindows().at(0);
    QSignalSpy closed(first.data(), &CInfoDlg::dialogClosed);

    // In the workspace the dialog's parent is its QMdiSubWindow frame. The frame is made active
    // first, and the line edit has no use for Escape, so the key moves up to the dialog.
    window->workspace->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(first->parentWidget()));
    QTest::keyClick(child<QLineEdit>(first, "tracksEdit"), Qt::Key_Escape);
    // Deletion on close is deferred, so without this the dialog would still exist at the checks
    // below.
    TestSupport::processDeferredDeletes();

    QVERIFY(first.isNull());
    QCOMPARE(closed.count(), 1);
    // No empty frame is left for the Window menu to list.
    QCOMPARE(window->workspace->subWindowList().size(), 1);
    QCOMPARE(infoWindows().size(), 1);

    // The frame's own close goes the same way, and nothing else changes.
    const int datasets = window->datasetList->count();
    // This time the close starts at the frame instead of the dialog; both must end with frame and
    // dialog gone.
    window->workspace->subWindowList().at(0)->close();
    TestSupport::processDeferredDeletes();
    QVERIFY(window->workspace->subWindowList().isEmpty());
    QCOMPARE(window->datasetList->count(), datasets);
    // Closing a values window must not touch the dataset: its list entry and the data stored under
    // that entry both remain.
    QVERIFY(window->currentDataHash.contains(window->datasetList->item(0)));
}

TANDREVO_TEST_MAIN(MeasuredValuesTest)
#include "tst_measuredvalues.moc"
