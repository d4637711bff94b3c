/*
 * Tests the operations that carry scaling, labels, marking or plot settings from one place to the
 * open windows they apply to. A test opens a mix of plots, diagrams and tables, notes their values
 * and attaches a sentinel to each plot, then applies a change through a dialog or a direct call on
 * the main window. Afterwards, affected windows must hold the new values and have been redrawn,
 * and the rest must be as noted. Sentinels go on after the windows are set up, because any drawing
 * destroys them.
 */
#include "app/mainwindow.h"
#include "plot/clabeldlg.h"
#include "plot/cmarkingdlg.h"
#include "plot/cplot.h"
#include "plot/cscalingdlg.h"
#include "tests/support/plotkinds.h"
#include "tests/support/testsupport.h"
#include "tests/support/typing.h"
#include "workspace/resultwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTableWidget>

#include <qwt_plot_marker.h>

#include <memory>

using namespace TestSupport;

namespace {

// Selects which dialog fromDialog() uses and which values it compares. The test data carries it as
// an int.
enum Scope { Scaling, Labels, Marking };

// Stands for a table in the lists of kinds. It also passes the test kind <= SectorField, which is
// meant to pick out plots, so tables have to be sorted out before that test is made.
const int TableKind = -1;

// An item that notes its own deletion, so a test can tell whether a plot
// was drawn again (every drawing clears the plot first). The note outlives
// the test function, as the plot may.
class Sentinel : public QwtPlotMarker
{
public:
    // The flag is shared with the test, so it can still be read after the plot has deleted the
    // marker.
    Sentinel() : note(std::make_shared<bool>(false)) {}
    ~Sentinel() override { *note = true; }

    std::shared_ptr<bool> note;
};

// Attaches a sentinel to each plot among the windows; for other windows
// the note stays false.
QList<std::shared_ptr<bool>> watchRedraws(const QList<QWidget *> &windows)
{
    // Keeps one note per window, tables included, so that a note and its window have the same
    // index.
    QList<std::shared_ptr<bool>> notes;
    for (QWidget *widget : windows) {
        if (auto *plot = qobject_cast<CPlot *>(widget)) {
            // The plot owns the marker once it is attached and deletes it when it is cleared; the
            // test keeps only the note.
            auto *sentinel = new Sentinel;
            notes.append(sentinel->note);
            sentinel->attach(plot);
        } else {
            notes.append(std::make_shared<bool>(false));
        }
    }
    return notes;
}

// What the apply-to-all operations may write into a plot.
struct Written
{
    int xMin, xMax, yMin, yMax;
    double xStep, yStep;
    int plotWidth, plotHeight;
    QString xAxisTitle, yAxisTitle, plotTitle;
    int markingMode;
    double markingThreshold;
    QColor markingColor1, markingColor2;

    // Takes copies, so the snapshot stays as it was while the plot changes.
    explicit Written(const CPlot &p)
        : xMin(p.xMin), xMax(p.xMax), yMin(p.yMin), yMax(p.yMax), xStep(p.xStep),
          yStep(p.yStep), plotWidth(p.plotWidth), plotHeight(p.plotHeight),
          xAxisTitle(p.xAxisTitle), yAxisTitle(p.yAxisTitle), plotTitle(p.plotTitle),
          markingMode(p.markingMode), markingThreshold(p.markingThreshold),
          markingColor1(p.markingColor1), markingColor2(p.markingColor2)
    {
    }
};

// Gives null if the dialog has no child of this type and name. The callers use the result
// unchecked, so the names must match those in the dialogs.
template <typename T>
T *child(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

} // namespace

class ApplyToAllTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void fromDialog_data();
    void fromDialog();
    void otherKindsAreNeverWritten_data();
    void otherKindsAreNeverWritten();
    void plotSettingsToAll();
    void plotSettingsWithNoPlotOpen();

private:
    QList<QWidget *> openWindows(const QList<int> &kinds);

    std::unique_ptr<MainWindow> window;
};

void ApplyToAllTest::initTestCase()
{
    window = std::make_unique<MainWindow>();
    window->resize(1600, 1200);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void ApplyToAllTest::cleanup()
{
    window->workspace->closeAllSubWindows();
    processDeferredDeletes();
}

void ApplyToAllTest::cleanupTestCase()
{
    window.reset();
}

// Opens one workspace window per kind, in this order, each plot with
// titles and marking of its own.
QList<QWidget *> ApplyToAllTest::openWindows(const QList<int> &kinds)
{
    // Each plot's values come from its index, so no two are alike and a value copied to the wrong
    // window shows up. The plot at index 2 is titled "own 2", has a threshold of 2 and measures
    // 302 by 202.
    QList<QWidget *> windows;
    for (int i = 0; i < kinds.size(); ++i) {
        if (kinds.at(i) == TableKind) {
            auto *table = new ResultWindow(nullptr);
            table->setWindowTitle(QStringLiteral("Table"));
            table->table->setColumnCount(1);
            window->addWorkspaceWindow(table);
            windows.append(table);
            continue;
        }
        auto *plot = new CPlot(window.get());
        setUpPlotKind(*plot, kinds.at(i));
        plot->plotTitle = QStringLiteral("own %1").arg(i);
        plot->xAxisTitle = QStringLiteral("own x %1").arg(i);
        plot->markingThreshold = i;
        plot->plotWidth = 300 + i;
        plot->plotHeight = 200 + i;
        // Drawn only after the fields are set, so the picture starts out in agreement with them.
        plot->replotData(ThisPlotOnly);
        window->addWorkspaceWindow(plot);
        windows.append(plot);
    }
    return windows;
}

void ApplyToAllTest::fromDialog_data()
{
    QTest::addColumn<QList<int>>("open");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("scope");
    QTest::addColumn<QList<bool>>("changed");

    // The two flag lists below follow this order: three plots, four diagrams and the table, which
    // belongs to neither group.
    const QList<int> all{TrajectoryPlot, SectorField,     CircularField, BarDiagram,
                         RoseDiagram,    DensityDiagram, CircularDiagram, TableKind};
    const QList<bool> plots{true, true, true, false, false, false, false, false};
    const QList<bool> diagrams{false, false, false, true, true, true, true, false};
    const char *scopeNames[] = {"scaling", "labels", "marking"};
    for (int scope : {Scaling, Labels, Marking}) {
        // Stops before index 7, the table, which has no such dialogs. Scaling and labels give 7
        // rows each and marking 3, as the four diagrams are skipped there; with the two rows below
        // that makes 19.
        for (int source = 0; source < 7; ++source) {
            // The marking entry is offered for plots only.
            if (scope == Marking && all.at(source) > SectorField)
                continue;
            QTest::addRow("%s from %s", scopeNames[scope], qPrintable(plotKindName(all.at(source))))
                << all << source << scope << (all.at(source) > SectorField ? diagrams : plots);
        }
    }
    // With nothing else of its kind open, only the source changes.
    QTest::newRow("labels from the only plot")
        << QList<int>{TableKind, TrajectoryPlot, RoseDiagram} << 1 << int(Labels)
        << QList<bool>{false, true, false};
    QTest::newRow("scaling from the only diagram")
        << QList<int>{SectorField, TableKind, BarDiagram} << 2 << int(Scaling)
        << QList<bool>{false, false, true};
}

// A dialog's Apply with its box ticked gives its values to every open
// window of the source's kind, each drawn again; the others stay as they
// were and are not drawn.
void ApplyToAllTest::fromDialog()
{
    QFETCH(QList<int>, open);
    QFETCH(int, source);
    QFETCH(int, scope);
    QFETCH(QList<bool>, changed);

    const QList<QWidget *> windows = openWindows(open);
    auto *origin = qobject_cast<CPlot *>(windows.at(source));
    QVERIFY(origin);
    // Steps that only the scaling can have set, so they show where the
    // dialog's values went also on diagrams, whose axis fields are locked.
    origin->xStep = 0.25;
    origin->yStep = 7.5;

    // Noted after the steps were changed, so the source's own entry includes them. A table gets a
    // copy of the source's values merely to keep the indexes aligned; that entry is never
    // compared.
    QList<Written> before;
    for (QWidget *widget : windows) {
        auto *plot = qobject_cast<CPlot *>(widget);
        before.append(Written(plot ? *plot : *origin));
    }
    const QList<std::shared_ptr<bool>> redrawn = watchRedraws(windows);

    QDialog *dialog = nullptr;
    if (scope == Scaling) {
        origin->showScaleOptionsSlot();
        dialog = origin->scalingDialog;
        QVERIFY(dialog);
        // Axis limits are typed for plots only, as a diagram's axis fields are locked. The size
        // can be typed for both.
        if (open.at(source) <= SectorField) {
            typeInto(child<QLineEdit>(dialog, "xMinEdit"), QStringLiteral("-70"));
            typeInto(child<QLineEdit>(dialog, "xMaxEdit"), QStringLiteral("90"));
            typeInto(child<QLineEdit>(dialog, "yMinEdit"), QStringLiteral("-60"));
            typeInto(child<QLineEdit>(dialog, "yMaxEdit"), QStringLiteral("80"));
        }
        typeInto(child<QLineEdit>(dialog, "xSizeEdit"), QStringLiteral("420"));
        typeInto(child<QLineEdit>(dialog, "ySizeEdit"), QStringLiteral("380"));
    } else if (scope == Labels) {
        origin->showLabelOptionsSlot();
        dialog = origin->labelDialog;
        QVERIFY(dialog);
        typeInto(child<QLineEdit>(dialog, "plotTitleEdit"), QStringLiteral("Shared title"));
        typeInto(child<QLineEdit>(dialog, "xaxisTitleEdit"), QStringLiteral("shared x"));
        typeInto(child<QLineEdit>(dialog, "yaxisTitleEdit"), QStringLiteral("shared y"));
    } else {
        origin->showMarkingOptionsSlot();
        dialog = origin->markingDialog;
        QVERIFY(dialog);
        auto *combo = child<QComboBox>(dialog, "MarkingCombo");
        combo->setFocus();
        // One key press per entry, starting from the first: this relies on the list standing at
        // its first entry and on the entries following the order of the marking modes.
        for (int i = 0; i < MarkFasterSlower; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        typeInto(child<QLineEdit>(dialog, "MarkingEdit"), QStringLiteral("3.5"));
        auto *marking = qobject_cast<CMarkingDlg *>(dialog);
        // The colour is set directly on the button, so that no colour dialog has to be opened.
        marking->setWidgetBackgroundColor(child<QWidget>(dialog, "color1Button"), Qt::blue);
    }
    QTest::mouseClick(child<QCheckBox>(dialog, "allCB"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(dialog, "applyButton"), Qt::LeftButton);

    // First makes sure that the source itself took the dialog's values. The other windows are
    // compared with this snapshot, which would prove nothing if the dialog had changed nothing.
    const Written applied(*origin);
    if (scope == Scaling) {
        QCOMPARE(QSize(applied.plotWidth, applied.plotHeight), QSize(420, 380));
        QCOMPARE(applied.xStep, 0.25);
    } else if (scope == Labels) {
        QCOMPARE(applied.plotTitle, QStringLiteral("Shared title"));
    } else {
        QCOMPARE(applied.markingMode, int(MarkFasterSlower));
        QCOMPARE(applied.markingColor1, QColor(Qt::blue));
    }

    for (int i = 0; i < windows.size(); ++i) {
        const QString where = plotKindName(open.at(i));
        auto *plot = qobject_cast<CPlot *>(windows.at(i));
        if (!plot) {
            QVERIFY2(!changed.at(i), qPrintable(where));
            continue;
        }
        const Written now(*plot);
        // A window of the source's group must match the source after Apply, any other its own
        // state from before. The source is in the first group too, so it is also checked for a
        // redraw.
        const Written &expected = changed.at(i) ? applied : before.at(i);
        QVERIFY2(*redrawn.at(i) == changed.at(i), qPrintable(where));
        if (scope == Scaling) {
            QCOMPARE(now.xStep, expected.xStep);
            QCOMPARE(now.yStep, expected.yStep);
            QCOMPARE(QSize(now.plotWidth, now.plotHeight),
                     QSize(expected.plotWidth, expected.plotHeight));
            // Exactly that size inside its workspace frame.
            QCOMPARE(plot->size(), QSize(expected.plotWidth, expected.plotHeight));
            // Diagrams may draw their axes from their own data.
            if (open.at(i) <= SectorField) {
                QCOMPARE(now.xMin, expected.xMin);
                QCOMPARE(now.xMax, expected.xMax);
                QCOMPARE(now.yMin, expected.yMin);
                QCOMPARE(now.yMax, expected.yMax);
            }
        } else if (scope == Labels) {
            QCOMPARE(now.plotTitle, expected.plotTitle);
            QCOMPARE(now.xAxisTitle, expected.xAxisTitle);
            QCOMPARE(now.yAxisTitle, expected.yAxisTitle);
            // The title drawn on the plot is compared as well as the stored one, as a value
            // written without a redraw would leave the old title on screen.
            QCOMPARE(plot->title().text(), expected.plotTitle);
        } else {
            QCOMPARE(now.markingMode, expected.markingMode);
            QCOMPARE(now.markingThreshold, expected.markingThreshold);
            QCOMPARE(now.markingColor1, expected.markingColor1);
            QCOMPARE(now.markingColor2, expected.markingColor2);
        }
    }
    dialog->close();
}

// Two kinds of window that are no plots, and a number that is no kind at all.
void ApplyToAllTest::otherKindsAreNeverWritten_data()
{
    QTest::addColumn<int>("windowKind");
    QTest::newRow("result tables") << int(TableWindow);
    QTest::newRow("measured values") << int(MeasuredValuesWindow);
    QTest::newRow("no such kind") << 9;
}

// Asked for a kind that is no plot, the operations pass every window by.
void ApplyToAllTest::otherKindsAreNeverWritten()
{
    QFETCH(int, windowKind);

    // Here only plots are noted, so the entries do not line up with the windows; the counter p
    // below moves on only when a plot has been compared.
    const QList<QWidget *> windows = openWindows({TrajectoryPlot, TableKind, BarDiagram});
    QList<Written> before;
    for (QWidget *widget : windows) {
        if (auto *plot = qobject_cast<CPlot *>(widget))
            before.append(Written(*plot));
    }
    window->applyLabelsToAll(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("t"),
                             windowKind);
    // The values differ from those the windows were opened with, for example a width of 700
    // against 300 and 302, so a wrong write cannot go unnoticed.
    window->applyScalingToAll(1, 2, 3, 4, 5, 6, 700, 700, windowKind);
    window->applyMarkingToAll(MarkUpDown, 1, Qt::green, Qt::blue, windowKind);

    QCOMPARE(workspaceWindows(*window), windows);
    int p = 0;
    for (QWidget *widget : windows) {
        auto *plot = qobject_cast<CPlot *>(widget);
        if (!plot)
            continue;
        const Written now(*plot);
        const Written &was = before.at(p++);
        QCOMPARE(now.plotTitle, was.plotTitle);
        QCOMPARE(now.xMin, was.xMin);
        QCOMPARE(now.plotWidth, was.plotWidth);
        QCOMPARE(now.markingMode, was.markingMode);
    }
}

// The options' Apply: every plot and diagram copies the shared settings
// and is drawn again with them; tables are passed by.
void ApplyToAllTest::plotSettingsToAll()
{
    const QList<int> kinds{TableKind, TrajectoryPlot, RoseDiagram, SectorField, DensityDiagram};
    const QList<QWidget *> windows = openWindows(kinds);
    const QList<std::shared_ptr<bool>> redrawn = watchRedraws(windows);

    // The settings belong to the main window, which later tests use as well, so they are put back
    // directly after the call. The checks below still expect the new values, which shows that each
    // plot holds a copy of its own.
    const PlotSettings saved = window->plotSettings;
    window->plotSettings.plotColor = QColor(11, 22, 33);
    window->plotSettings.dgrmBgrColor = QColor(44, 55, 66);
    window->plotSettings.lineWidth = 4;
    window->applyPlotSettingsToAll();
    window->plotSettings = saved;

    for (int i = 0; i < windows.size(); ++i) {
        auto *plot = qobject_cast<CPlot *>(windows.at(i));
        if (!plot) {
            continue;
        }
        QVERIFY2(*redrawn.at(i), qPrintable(plotKindName(kinds.at(i))));
        QCOMPARE(plot->plotSettings.plotColor, QColor(11, 22, 33));
        QCOMPARE(plot->plotSettings.dgrmBgrColor, QColor(44, 55, 66));
        QCOMPARE(plot->plotSettings.lineWidth, 4);
        // Its own size and titles are left alone.
        QCOMPARE(plot->size(), QSize(300 + i, 200 + i));
        QCOMPARE(plot->plotTitle, QStringLiteral("own %1").arg(i));
    }
}

// With only a table open there is nothing to apply to; the call must return normally and leave the
// list of windows unchanged.
void ApplyToAllTest::plotSettingsWithNoPlotOpen()
{
    const QList<QWidget *> windows = openWindows({TableKind});
    window->applyPlotSettingsToAll();
    QCOMPARE(workspaceWindows(*window), windows);
}

TANDREVO_TEST_MAIN(ApplyToAllTest)
#include "tst_applytoall.moc"
