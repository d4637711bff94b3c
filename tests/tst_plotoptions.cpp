/*
 * Drives the plot options dialog inside a real main window with simulated clicks and keys, then
 * checks what reaches the settings, the open plots and the settings file. One main window serves
 * the whole run: init() gives it default settings before a test, and cleanup() closes the dialog
 * and the workspace windows afterwards. A test must write window->plotSettings before it opens the
 * dialog or a plot, because both take their values at that moment. It then works the widgets by
 * object name and compares the settings after Apply or Close. Colour, font and file dialogs are
 * answered by a handler that has to be in place before the click that opens them.
 */
#include "app/mainwindow.h"
#include "app/settingsstore.h"
#include "options/cplotdlg.h"
#include "options/plotsettingsfile.h"
#include "plot/cplot.h"
#include "tests/support/datasetdriver.h"
#include "tests/support/nonregularfiles.h"
#include "tests/support/plotdescription.h"
#include "tests/support/plotkinds.h"
#include "tests/support/plotsettingstext.h"
#include "tests/support/testsupport.h"
#include "tests/support/typing.h"
#include "workspace/resultwindow.h"

#include "ui_PlotOptionsDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMdiArea>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>

#include <qwt_plot_canvas.h>
#include <qwt_plot_marker.h>

#include <memory>

using namespace TestSupport;

namespace {

// Finds a widget by object name and type anywhere below the dialog, so pages that are not shown
// are reached too. A missing widget ends the whole program through qFatal, which is why callers
// use the result without a null check.
template <typename T>
T *child(QWidget *dialog, const char *name)
{
    T *widget = dialog->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no %s %s", T::staticMetaObject.className(), name);
    return widget;
}

// The order matters: opensFilledFromSettings() pairs entry i with the i-th colour, so color1Button
// expects #010203 and the thirteenth, infoColorButtonDiagram, expects #252627.
const char *const colorButtonNames[] = {
    "color1Button",        "endpointColorButton",  "PlotBgrColorButton",
    "BgrColorButton",      "gridColorButton",      "infoColorButton",
    "sectorFieldColorButton", "centerColorButton", "color1ButtonDiagram",
    "color2ButtonDiagram", "PlotBgrColorButtonDiagram", "BgrColorButtonDiagram",
    "infoColorButtonDiagram"};
const char *const fontButtonNames[] = {"titleFontButton", "axisFontButton", "scaleFontButton",
                                       "infoFontButton"};

// Pages count from 0: plot, diagram, fonts. A widget on another page is not visible until its page
// is shown, so this comes before clicks and isVisible() checks there.
void showPage(QWidget *dialog, int page)
{
    QTabBar *bar = child<QTabWidget>(dialog, "tabWidget")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
}

// Looks for a QAbstractButton, so any kind of button can be named. With no position given, Qt Test
// clicks the widget's centre.
void click(QWidget *dialog, const char *name)
{
    QTest::mouseClick(child<QAbstractButton>(dialog, name), Qt::LeftButton);
}

// Picks an item as a user does, with the arrow keys.
void choose(QComboBox *combo, int index)
{
    combo->setFocus();
    // One key press moves one item, so the combo's change handling runs for the items passed on
    // the way as well. At most one of the two loops runs. The index must belong to an item: at the
    // last one Down moves nothing and the loop would not end.
    while (combo->currentIndex() < index)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > index)
        QTest::keyClick(combo, Qt::Key_Up);
}

// Clicks a button that opens a modal dialog of class Dialog and lets
// `answer` fill it in and end it; the options dialog itself stays open.
// Returns how many such dialogs were seen.
template <typename Dialog>
int answer(QWidget *button, const std::function<void(Dialog *)> &respond)
{
    int seen = 0;
    // The catcher and its handler must be set before the click. The click runs the nested dialog's
    // event loop and returns only once that dialog has ended.
    ModalCatcher catcher;
    catcher.handler = [&](QWidget *modal) {
        if (auto *dialog = qobject_cast<Dialog *>(modal)) {
            ++seen;
            respond(dialog);
        }
        // True tells the catcher to leave a modal widget alone, false lets it dismiss the widget.
        // The options dialog is modal as well and passes through here without being counted.
        return true;
    };
    QTest::mouseClick(button, Qt::LeftButton);
    if (catcher.watchdogFired)
        qWarning("a dialog had to be closed by the watchdog");
    return seen;
}

// Sets the colour in either case and only then accepts or rejects, so a cancelled pick has really
// held a different colour. A result of 1 means the click opened exactly one colour dialog.
int pickColor(QWidget *button, const QColor &color, bool confirm = true)
{
    return answer<QColorDialog>(button, [color, confirm](QColorDialog *dialog) {
        dialog->setCurrentColor(color);
        if (confirm)
            dialog->accept();
        else
            dialog->reject();
    });
}

int pickFont(QWidget *button, const QFont &font, bool confirm = true, QFont *initial = nullptr)
{
    // The font shown at opening is copied to initial before setCurrentFont() replaces it; the
    // other order would only report the test's own font.
    return answer<QFontDialog>(button, [font, confirm, initial](QFontDialog *dialog) {
        if (initial)
            *initial = dialog->currentFont();
        dialog->setCurrentFont(font);
        if (confirm)
            dialog->accept();
        else
            dialog->reject();
    });
}

// Counts the redraws of a plot: every drawing deletes all items, and this
// one puts a successor in its place while armed.
struct RedrawCount
{
    // Goes up by one each time a counting marker is deleted while armed.
    int count = 0;
    // Cleared by cleanup() before the plots close, so that a marker deleted with its plot neither
    // counts nor attaches a new one to a plot being destroyed.
    bool armed = true;
};

// A marker without symbol, line or label, so it adds nothing visible to the plot. Its count lives
// outside it in a shared state, because each marker lasts only until the next drawing deletes it.
class RedrawCounter : public QwtPlotMarker
{
public:
    RedrawCounter(CPlot *plot, std::shared_ptr<RedrawCount> state) : plot(plot), state(state)
    {
        // Attaching hands the marker to the plot, which deletes it along with its other items.
        // That is why it is created with a bare new and kept nowhere.
        attach(plot);
    }
    ~RedrawCounter() override
    {
        if (!state->armed)
            return;
        ++state->count;
        // The successor shares the same state, so a second drawing is counted too: two Apply
        // clicks give 2.
        new RedrawCounter(plot, state);
    }

private:
    CPlot *plot;
    std::shared_ptr<RedrawCount> state;
};

// Renders the canvas and reads a pixel near its top left corner, so a test sees the colour really
// painted and not just the one stored in a setting.
QColor canvasPixel(CPlot *plot)
{
    return plot->canvas()->grab().toImage().pixelColor(3, 3);
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// rows for its namesake. init() and cleanup() run around each row, so rows do not see each other's
// settings or windows.
class PlotOptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void formAsBuilt();
    void opensFilledFromSettings();
    void valuesWithoutItems();
    void invalidColourKeepsTheButton();
    void gridAndColourModeRules();
    void intervalRule_data();
    void intervalRule();
    void appliedToOpenPlotAndDiagram();
    void pendingColoursAndFonts();
    void fontDialogOpensOnTheStoredFace_data();
    void fontDialogOpensOnTheStoredFace();
    void lifeCycle_data();
    void lifeCycle();
    void settingsFileThroughTheDialog();
    void brokenSettingsFileChangesNothing();
    void pipesAndLargeFilesAreRefused_data();
    void pipesAndLargeFilesAreRefused();

private:
    // Gives null if no dialog came up or it was not exposed in time, so callers verify the result
    // first. The dialog deletes itself some time after closing; the pointer must not be used past
    // that.
    CPlotDlg *openDialog();
    CPlot *openPlot(int kind);

    // Shared by all tests, from initTestCase() to cleanupTestCase().
    std::unique_ptr<MainWindow> window;
    // Holds the state of each RedrawCounter a test attaches. A state left out of this list stays
    // armed while its plot is destroyed.
    QList<std::shared_ptr<RedrawCount>> counters;
};

void PlotOptionsTest::initTestCase()
{
    window = std::make_unique<MainWindow>();
    window->resize(1400, 1000);
    window->show();
    // Clicks and canvas grabs need a window that is really on screen. If this check fails, Qt Test
    // does not go on to the test functions.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void PlotOptionsTest::init()
{
    // Puts every setting back to its default, so a test states just the values it cares about.
    window->plotSettings = PlotSettings();
}

void PlotOptionsTest::cleanup()
{
    // Disarming comes first: closing the windows below deletes the plots with their markers.
    for (const auto &counter : counters)
        counter->armed = false;
    counters.clear();
    // This also runs after a failed test, so the dialog may still be open here. After a test that
    // closed it, the pointer is already null.
    if (window->plotOptionsDlg)
        window->plotOptionsDlg->close();
    window->workspace->closeAllSubWindows();
    // Closed windows are deleted later through the event loop. Handling those deletions now keeps
    // them from landing in the middle of the next test.
    processDeferredDeletes();
    QVERIFY(!window->plotOptionsDlg);
}

void PlotOptionsTest::cleanupTestCase()
{
    // A widget must not outlive the QApplication, so the window is destroyed here and not left to
    // the test object's destructor.
    window.reset();
}

// Through the toolbar's "Plot settings", as a user opens it.
CPlotDlg *PlotOptionsTest::openDialog()
{
    // The toolbar's widget for the action is the button a user would press, so the click also
    // proves that the action is on the toolbar, enabled and connected.
    QTest::mouseClick(window->fileToolBar->widgetForAction(window->plotOptionsAct),
                      Qt::LeftButton);
    // Read after the click, since the click is what sets it. The click returns while the dialog is
    // still open, so the tests can go on to work its widgets.
    CPlotDlg *dialog = window->plotOptionsDlg;
    if (dialog && !QTest::qWaitForWindowExposed(dialog))
        return nullptr;
    return dialog;
}

CPlot *PlotOptionsTest::openPlot(int kind)
{
    // The plot takes its settings from the main window when it is made and keeps its own copy, so
    // later changes in the window reach it only through Apply. The returned pointer is good until
    // cleanup() closes the workspace windows.
    auto *plot = new CPlot(window.get());
    setUpPlotKind(*plot, kind);
    window->addWorkspaceWindow(plot);
    plot->show();
    return plot;
}

// The form alone, before any dialog fills it.
void PlotOptionsTest::formAsBuilt()
{
    // A plain QDialog is used so that the values checked come from the form itself and not from
    // CPlotDlg, which fills the widgets and hides two buttons.
    QDialog dialog;
    Ui_PlotOptionsDlg ui;
    ui.setupUi(&dialog);

    QCOMPARE(dialog.objectName(), QStringLiteral("PlotOptionsDlg"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Plot Options"));
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QCOMPARE(dialog.size(), QSize(630, 594));

    QCOMPARE(ui.tabWidget->count(), 3);
    QCOMPARE(ui.tabWidget->currentIndex(), 0);
    QCOMPARE(ui.tabWidget->tabText(0), QStringLiteral("Plot draw settings"));
    QCOMPARE(ui.tabWidget->tabText(1), QStringLiteral("Diagram draw settings"));
    QCOMPARE(ui.tabWidget->tabText(2), QStringLiteral("Fonts"));
    QCOMPARE(ui.tabWidget->widget(1), ui.Seite_2);

    // 21 is the 13 colour buttons and 4 font buttons named at the top, plus save, load, Apply and
    // Close.
    QCOMPARE(dialog.findChildren<QPushButton *>().size(), 21);
    QCOMPARE(dialog.findChildren<QGroupBox *>().size(), 10);
    QCOMPARE(dialog.findChildren<QComboBox *>().size(), 8);
    QCOMPARE(dialog.findChildren<QCheckBox *>().size(), 5);
    QCOMPARE(dialog.findChildren<QLineEdit *>().size(), 1);
    QCOMPARE(dialog.findChildren<QLabel *>().size(), 25);

    // The items run from "1" to "30", so index i stands for size i + 1; the width lists use the
    // first seven. Index 2 of a width combo therefore means width 3.
    const QStringList sizes = [] {
        QStringList list;
        for (int i = 1; i <= 30; ++i)
            list << QString::number(i);
        return list;
    }();
    const QStringList widths = sizes.mid(0, 7);
    const QStringList shapes{"Ellipse", "Rect", "Triangle", "Cross"};
    // The order of the shape, grid and colour mode items is a rule, not just looks: the dialog
    // uses the index as the stored enum value, so moving an item would change what existing
    // settings mean.
    const QList<QPair<QComboBox *, QStringList>> combos{
            {ui.lineWidthCombo, widths},
            {ui.sectorFieldLineWidthCombo, widths},
            {ui.endPointSizeCombo, sizes},
            {ui.centerSizeCombo, sizes},
            {ui.endPointCombo, shapes},
            {ui.centerOfMassCombo, shapes},
            {ui.GridCombo,
             {"None", "Circular grid", "Center grid", "Vertical grid", "Horizontal grid",
              "Vert/Horizontal grid"}},
            {ui.ColorModeCombo, {"Alternating", "Plain"}}};
    for (const auto &combo : combos) {
        QStringList items;
        for (int i = 0; i < combo.first->count(); ++i)
            items << combo.first->itemText(i);
        QCOMPARE(items, combo.second);
        QCOMPARE(combo.first->currentIndex(), 0);
        QVERIFY(!combo.first->isEditable());
    }
    for (QCheckBox *box : dialog.findChildren<QCheckBox *>()) {
        QCOMPARE(box->checkState(), Qt::Unchecked);
        QVERIFY(!box->isTristate());
    }
    QVERIFY(ui.intervalEdit->text().isEmpty());
    // Without a validator the edit takes any text, and it is left to Apply to judge it, as
    // intervalRule() checks.
    QVERIFY(!ui.intervalEdit->validator());
    for (const char *name : colorButtonNames)
        QVERIFY2(child<QPushButton>(&dialog, name)->text().isEmpty(), name);
    for (const char *name : fontButtonNames)
        QVERIFY2(child<QPushButton>(&dialog, name)->text().isEmpty(), name);
    QVERIFY(ui.groupBox_4->title().isEmpty());
    QCOMPARE(ui.groupBox_7->title(), QStringLiteral("Center of mass"));
    QCOMPARE(ui.showEndpointsCB->text(), QStringLiteral("Show only endpoints"));
    QCOMPARE(ui.showAxis->text(), QStringLiteral("Mirror scale"));
    QCOMPARE(ui.showAdditionalInfoDiagram->text(), QStringLiteral("Show additional Information"));
    QCOMPARE(ui.Label1_28->text(), QStringLiteral("Additional info text color"));

    // Eight bands of one width, one below the other, General first; 571 x 51
    // is their least size, they grow to fit the platform's fonts.
    const QList<QGroupBox *> bands{ui.groupBox_10, ui.groupBox_5, ui.groupBox_2, ui.groupBox_6,
                                   ui.groupBox_9,  ui.groupBox_7, ui.groupBox_8, ui.groupBox_11};
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (int i = 0; i < bands.size(); ++i) {
        QCOMPARE(bands.at(i)->parentWidget(), ui.tab);
        QCOMPARE(bands.at(i)->width(), bands.at(0)->width());
        // expandedTo() takes the larger width and the larger height, so the result equals the
        // band's own size only if it is at least 571 wide and 51 high. A band of 600 x 40 would
        // expand to 600 x 51 and fail.
        QCOMPARE(bands.at(i)->size().expandedTo(QSize(571, 51)), bands.at(i)->size());
        // bottom() is the last row inside a band, so a greater y means the bands may touch but not
        // overlap.
        if (i > 0)
            QVERIFY(bands.at(i)->y() > bands.at(i - 1)->geometry().bottom());
    }

    // Tab moves through the first page's controls band by band, in the
    // order they were made.
    const QStringList firstPage{
            "showCenterOfMassCB", "centerOfMassCombo", "centerSizeCombo", "centerColorButton",
            "lineWidthCombo", "color1Button", "showEndpointsCB", "GridCombo", "intervalEdit",
            "gridColorButton", "endPointSizeCombo", "endPointCombo", "endpointColorButton",
            "PlotBgrColorButton", "showAxis", "BgrColorButton", "showAdditionalInfo",
            "infoColorButton", "sectorFieldLineWidthCombo", "sectorFieldColorButton"};
    QStringList chain;
    // The focus chain is a ring through all widgets of the dialog, so the walk ends when it is
    // back at the dialog. Names outside the first page are passed over; the comparison then checks
    // both the order and that none is missing.
    for (QWidget *w = dialog.nextInFocusChain(); w != &dialog; w = w->nextInFocusChain()) {
        if (firstPage.contains(w->objectName()))
            chain << w->objectName();
    }
    QCOMPARE(chain, firstPage);

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The form itself shows these two buttons; CPlotDlg is what hides them, as
    // opensFilledFromSettings() checks.
    QVERIFY(ui.saveSettingsButton->isVisible());
    QVERIFY(ui.loadSettingsButton->isVisible());
    QCOMPARE(ui.CloseButton->geometry().right(), ui.tabWidget->geometry().right());
    QCOMPARE(ui.saveSettingsButton->text(), QStringLiteral("Save settings"));
    QCOMPARE(ui.ApplyButton->text(), QStringLiteral("Apply settings"));

    // The form's own Close connection.
    QTest::mouseClick(ui.CloseButton, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
}

void PlotOptionsTest::opensFilledFromSettings()
{
    // Set before opening, since the dialog fills its widgets from the settings as it opens.
    window->plotSettings = unusualSettings();
    CPlotDlg *dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->parentWidget(), window.get());
    QCOMPARE(QApplication::activeModalWidget(), dialog);
    const Qt::WindowFlags flags = dialog->windowFlags();
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::CustomizeWindowHint);
    // With CustomizeWindowHint the window system adds no default buttons, so the title bar has
    // just what is asked for: title, system menu and close.
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                       | Qt::WindowContextHelpButtonHint)));

    // isHidden() is true only for a widget that is itself hidden. A plain !isVisible() would also
    // hold if just a parent were not shown.
    QVERIFY(child<QPushButton>(dialog, "saveSettingsButton")->isHidden());
    QVERIFY(child<QPushButton>(dialog, "loadSettingsButton")->isHidden());

    // Enum combos hold the value itself, size and width combos the value less one: 29 stands for a
    // stored end point size of 30, 2 for line width 3 and 0 for centre size 1.
    const QList<QPair<const char *, int>> indices{
            {"GridCombo", VertHorizontalGrid}, {"endPointCombo", Triangle},
            {"centerOfMassCombo", Cross},      {"endPointSizeCombo", 29},
            {"lineWidthCombo", 2},             {"sectorFieldLineWidthCombo", 6},
            {"centerSizeCombo", 0},            {"ColorModeCombo", Plain}};
    for (const auto &index : indices)
        QVERIFY2(child<QComboBox>(dialog, index.first)->currentIndex() == index.second,
                 index.first);
    const QList<QPair<const char *, bool>> checks{
            {"showEndpointsCB", true}, {"showCenterOfMassCB", true},
            {"showAdditionalInfo", false}, {"showAdditionalInfoDiagram", false},
            {"showAxis", true}};
    for (const auto &check : checks)
        QVERIFY2(child<QCheckBox>(dialog, check.first)->isChecked() == check.second,
                 check.first);
    QCOMPARE(child<QLineEdit>(dialog, "intervalEdit")->text(), QStringLiteral("2.5"));

    // Colours 1, 2, 3 ... as set up, each a style sheet.
    const QStringList sheets{"#010203", "#040506", "#070809", "#0a0b0c", "#0d0e0f",
                             "#101112", "#131415", "#161718", "#191a1b", "#1c1d1e",
                             "#1f2021", "#222324", "#252627"};
    for (int i = 0; i < sheets.size(); ++i) {
        auto *button = child<QPushButton>(dialog, colorButtonNames[i]);
        // The colour is written into the style sheet as lower-case #rrggbb and must come back the
        // same through getWidgetBackgroundColor(), which is how Apply gets it.
        QCOMPARE(button->styleSheet(), QStringLiteral("background-color:") + sheets.at(i));
        QCOMPARE(dialog->getWidgetBackgroundColor(button), QColor(sheets.at(i)));
        QVERIFY(button->text().isEmpty());
    }
    QCOMPARE(child<QPushButton>(dialog, "titleFontButton")->text(),
             QStringLiteral("DejaVu Sans Mono, 21 pt"));
    QCOMPARE(child<QPushButton>(dialog, "axisFontButton")->text(),
             QStringLiteral("DejaVu Serif, 9 pt"));
    QCOMPARE(child<QPushButton>(dialog, "scaleFontButton")->text(),
             QStringLiteral("Liberation Sans, 7 pt"));
    QCOMPARE(child<QPushButton>(dialog, "infoFontButton")->text(),
             QStringLiteral("DejaVu Sans, 17 pt"));

    // Apply with nothing touched gives back every value as it was.
    click(dialog, "ApplyButton");
    // Comparing the settings as text covers them together, so a value lost either on filling the
    // widgets or on reading them back shows up. A fresh unusualSettings() is the reference,
    // because Apply has written to the window's own.
    QCOMPARE(settingsText(window->plotSettings), settingsText(unusualSettings()));
    QVERIFY(dialog->isVisible());
}

// A stored value that has no item leaves its combo box without a current
// item; Apply then keeps the grid and marker values and reads the others
// from the index.
void PlotOptionsTest::valuesWithoutItems()
{
    // A reference to the live settings, not a copy: after Apply the same names read what the
    // dialog stored.
    PlotSettings &s = window->plotSettings;
    // Each value lies just outside or well outside its list: the grid has items 0 to 5, the shapes
    // 0 to 3 and the colour mode 0 to 1. Width 0 would be index -1, and size 31 would be index 30
    // of a list that ends at 29.
    s.GridType = 9;
    s.EndpointType = 4;
    s.CenterOfMassType = -1;
    s.lineWidth = 0;
    s.endPointSize = 31;
    s.dgrmColorMode = 2;
    CPlotDlg *dialog = openDialog();
    QVERIFY(dialog);
    for (const char *name : {"GridCombo", "endPointCombo", "centerOfMassCombo",
                             "lineWidthCombo", "endPointSizeCombo", "ColorModeCombo"})
        QVERIFY2(child<QComboBox>(dialog, name)->currentIndex() == -1, name);

    click(dialog, "ApplyButton");
    QCOMPARE(s.GridType, 9);
    QCOMPARE(s.EndpointType, 4);
    QCOMPARE(s.CenterOfMassType, -1);
    // Sizes are stored as index + 1, so no current item gives -1 + 1 = 0. Width 0 thus comes back
    // by coincidence, while size 31 turns into 0; the colour mode is stored as the bare index -1.
    QCOMPARE(s.lineWidth, 0);
    QCOMPARE(s.endPointSize, 0);
    QCOMPARE(s.dgrmColorMode, -1);
}

// A colour that is not valid leaves its button as it was; Apply stores
// the button's colour, the style's own for a button never coloured.
void PlotOptionsTest::invalidColourKeepsTheButton()
{
    window->plotSettings.gridColor = QColor();
    window->plotSettings.dgrmInfoColor = QColor();
    CPlotDlg *dialog = openDialog();
    QVERIFY(dialog);
    auto *grid = child<QPushButton>(dialog, "gridColorButton");
    QVERIFY(grid->styleSheet().isEmpty());
    // Noted before Apply, because the style decides this colour and the test cannot name it in
    // advance.
    const QColor styleColor = dialog->getWidgetBackgroundColor(grid);
    QVERIFY(styleColor.isValid());
    // On a page never shown, the button still reads the same.
    QCOMPARE(dialog->getWidgetBackgroundColor(
                     child<QPushButton>(dialog, "infoColorButtonDiagram")),
             styleColor);

    click(dialog, "ApplyButton");
    QCOMPARE(window->plotSettings.gridColor, styleColor);
    QCOMPARE(window->plotSettings.dgrmInfoColor, styleColor);
    // A button that did get a valid colour, here the default black, is not affected by the two
    // that did not.
    QCOMPARE(window->plotSettings.plotColor, QColor(Qt::black));
}

void PlotOptionsTest::gridAndColourModeRules()
{
    window->plotSettings.GridType = NoGrid;
    window->plotSettings.dgrmColorMode = Plain;
    CPlotDlg *dialog = openDialog();
    QVERIFY(dialog);
    auto *combo = child<QComboBox>(dialog, "GridCombo");
    auto *button = child<QPushButton>(dialog, "gridColorButton");
    auto *label = child<QLabel>(dialog, "gridColorLabel");
    auto *interval = child<QLineEdit>(dialog, "intervalEdit");

    // shown is for the grid colour button and its label together, editable for the interval edit.
    struct Expected { int index; bool shown; bool editable; };
    // A grid of any kind listed offers a colour, but the centre grid takes no interval. NoGrid
    // stands first and last, so hiding is checked both at opening and after a change.
    const Expected steps[] = {{NoGrid, false, false},     {CenterGrid, true, false},
                              {VerticalGrid, true, true}, {CircularGrid, true, true},
                              {VertHorizontalGrid, true, true}, {NoGrid, false, false}};
    for (const Expected &step : steps) {
        // The first step is already current, so it checks the state the dialog opened with and not
        // one caused by a key press.
        if (combo->currentIndex() != step.index)
            choose(combo, step.index);
        QCOMPARE(combo->currentIndex(), step.index);
        QCOMPARE(button->isVisible(), step.shown);
        QCOMPARE(label->isVisible(), step.shown);
        QCOMPARE(interval->isEnabled(), step.editable);
    }
    // The choice alone changes no setting.
    choose(combo, HorizontalGrid);
    // The choice waits in the combo until Apply, so the settings still hold the NoGrid set at the
    // start.
    QCOMPARE(window->plotSettings.GridType, int(NoGrid));

    // The diagram page has to be in front, otherwise isVisible() would be false for both colour
    // buttons whatever the mode.
    showPage(dialog, 1);
    auto *mode = child<QComboBox>(dialog, "ColorModeCombo");
    auto *first = child<QPushButton>(dialog, "color1ButtonDiagram");
    auto *second = child<QPushButton>(dialog, "color2ButtonDiagram");
    QVERIFY(!second->isVisible());
    QVERIFY(first->isVisible());
    choose(mode, Alternating);
    QVERIFY(second->isVisible());
    QVERIFY(second->isEnabled());
    choose(mode, Plain);
    QVERIFY(!second->isVisible());
    QVERIFY(!second->isEnabled());
    QVERIFY(first->isEnabled());
    QCOMPARE(window->plotSettings.dgrmColorMode, int(Plain));

    // Hidden or not, Apply reads every widget.
    choose(combo, NoGrid);
    // With no grid chosen the interval edit is disabled, and in plain mode the second colour
    // button is hidden, so the values are set from code and not by typing or clicking.
    interval->setText(QStringLiteral("4"));
    dialog->setWidgetBackgroundColor(button, QColor(9, 9, 9));
    dialog->setWidgetBackgroundColor(second, QColor(8, 8, 8));
    click(dialog, "ApplyButton");
    QCOMPARE(window->plotSettings.GridType, int(NoGrid));
    QCOMPARE(window->plotSettings.gridInterval, 4.0);
    QCOMPARE(window->plotSettings.gridColor, QColor(9, 9, 9));
    QCOMPARE(window->plotSettings.dgrmColorSelection2, QColor(8, 8, 8));
}

void PlotOptionsTest::intervalRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");

    // All of these give 10. Qt's number conversion accepts "nan" and "inf" as numbers, so a test
    // of the conversion alone would let them through; "1e400" is beyond the range of a double. The
    // empty text needs a row name of its own.
    for (const char *text : {"abc", "0", "-5", "nan", "inf", "-inf", "", "1e400"})
        QTest::newRow(*text ? text : "empty") << QString::fromLatin1(text) << 10.0 << "10";
    // The stored number is 2.5 but the edit keeps "2.50": good text is not rewritten in a standard
    // form.
    QTest::newRow("2.50") << "2.50" << 2.5 << "2.50";
    QTest::newRow("exponent") << "1e-3" << 0.001 << "1e-3";
    // The number is read with a point as decimal sign whatever the system's language, so "2,5"
    // counts as unreadable and not as 2.5.
    QTest::newRow("C locale only") << "2,5" << 10.0 << "10";
    // As in every other number field: no digit grouping.
    QTest::newRow("grouped digits") << "1,000" << 10.0 << "10";
}

// Text that does not read as a finite number above 0 gives 10, and the
// edit then shows 10; a good number stays as typed.
void PlotOptionsTest::intervalRule()
{
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(QString, shown);

    // A grid with an interval is needed, or the edit would be disabled and take no typing.
    window->plotSettings.GridType = VerticalGrid;
    // 3 is neither the fallback 10 nor a result of any row, so an Apply that stored nothing would
    // be noticed.
    window->plotSettings.gridInterval = 3;
    CPlotDlg *dialog = openDialog();
    QVERIFY(dialog);
    auto *edit = child<QLineEdit>(dialog, "intervalEdit");
    QCOMPARE(edit->text(), QStringLiteral("3"));
    typeInto(edit, typed);
    // What was typed must stand unchanged until Apply, so the rule is applied once and not while
    // typing.
    QCOMPARE(edit->text(), typed);
    click(dialog, "ApplyButton");
    QCOMPARE(window->plotSettings.gridInterval, stored);
    QCOMPARE(edit->text(), shown);
}

// Options changed through the real dialog reach an open plot and an open
// diagram, each drawn once again; a table is passed by.
void PlotOptionsTest::appliedToOpenPlotAndDiagram()
{
    // The windows are opened before the dialog, so they are first drawn with the default settings
    // and the changes below must reach them through Apply.
    CPlot *plot = openPlot(TrajectoryPlot);
    CPlot *diagram = openPlot(BarDiagram);
    auto *table = new ResultWindow(nullptr);
    table->table->setColumnCount(1);
    window->addWorkspaceWindow(table);
    table->show();
    // The starting colour is checked so that the pixel test after Apply proves a change.
    QCOMPARE(canvasPixel(plot), QColor(Qt::white));

    QList<std::shared_ptr<RedrawCount>> redraws;
    for (CPlot *p : {plot, diagram}) {
        redraws.append(std::make_shared<RedrawCount>());
        // Registered for cleanup() before the marker exists, so even a test that fails midway has
        // its counters disarmed.
        counters.append(redraws.last());
        new RedrawCounter(p, redraws.last());
    }

    CPlotDlg *dialog = openDialog();
    QVERIFY(dialog);
    // Index 3 is line width 4, and index 11 below is end point size 12.
    choose(child<QComboBox>(dialog, "lineWidthCombo"), 3);
    choose(child<QComboBox>(dialog, "endPointCombo"), Rect);
    choose(child<QComboBox>(dialog, "endPointSizeCombo"), 11);
    choose(child<QComboBox>(dialog, "GridCombo"), VertHorizontalGrid);
    typeInto(child<QLineEdit>(dialog, "intervalEdit"), QStringLiteral("25"));
    // The box starts checked by default, so one click turns the additional information off.
    QTest::mouseClick(child<QCheckBox>(dialog, "showAdditionalInfo"), Qt::LeftButton);
    QCOMPARE(pickColor(child<QPushButton>(dialog, "color1Button"), QColor(200, 10, 10)), 1);
    QCOMPARE(pickColor(child<QPushButton>(dialog, "PlotBgrColorButton"), QColor(250, 250, 200)),
             1);
    QCOMPARE(pickColor(child<QPushButton>(dialog, "BgrColorButton"), QColor(90, 90, 160)), 1);
    // The buttons that follow are on the diagram page, and a click needs them visible.
    showPage(dialog, 1);
    QCOMPARE(pickColor(child<QPushButton>(dialog, "color1ButtonDiagram"), QColor(0, 128, 0)), 1);
    QCOMPARE(pickColor(child<QPushButton>(dialog, "color2ButtonDiagram"), QColor(128, 0, 128)),
             1);
    QCOMPARE(pickColor(child<QPushButton>(dialog, "PlotBgrColorButtonDiagram"),
                       QColor(230, 240, 250)),
             1);
    showPage(dialog, 2);
    QCOMPARE(pickFont(child<QPushButton>(dialog, "titleFontButton"),
                      QFont(QStringLiteral("DejaVu Serif"), 20)),
             1);

    // Nothing but the font has reached the settings yet, and nothing is drawn.
    QCOMPARE(window->plotSettings.lineWidth, 1);
    QCOMPARE(window->plotSettings.titleFont.family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(redraws.at(0)->count, 0);
    // The open plot has its own copy of the settings and so still has the old title font.
    QCOMPARE(plot->plotSettings.titleFont.family(), QStringLiteral("Arial"));

    click(dialog, "ApplyButton");
    QVERIFY(dialog->isVisible());
    // Many values changed, yet each window is drawn once: Apply hands over all the settings
    // together and does not redraw per value.
    QCOMPARE(redraws.at(0)->count, 1);
    QCOMPARE(redraws.at(1)->count, 1);

    const PlotSettings &s = window->plotSettings;
    QCOMPARE(s.lineWidth, 4);
    QCOMPARE(s.EndpointType, int(Rect));
    QCOMPARE(s.endPointSize, 12);
    QCOMPARE(s.GridType, int(VertHorizontalGrid));
    QCOMPARE(s.gridInterval, 25.0);
    QCOMPARE(s.showPlotInfo, false);
    QCOMPARE(s.plotColor, QColor(200, 10, 10));

    const PlotDescription drawn = describePlot(*plot);
    QCOMPARE(drawn.canvasColor, QColor(250, 250, 200));
    QCOMPARE(drawn.windowColor, QColor(90, 90, 160));
    QCOMPARE(drawn.titleFont.family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(drawn.titleFont.pointSize(), 20);
    // Only lines in the newly chosen colour count as tracks. Without the count, the loop would
    // also pass if no curve had taken the colour.
    int tracks = 0;
    for (const CurveDescription &curve : drawn.curves()) {
        if (curve.style == QLatin1String("Lines") && curve.pen.color() == QColor(200, 10, 10)) {
            QCOMPARE(curve.pen.width(), 4);
            ++tracks;
        }
        if (!curve.symbol.isEmpty()) {
            QCOMPARE(curve.symbol, QStringLiteral("Rect"));
            QCOMPARE(curve.symbolSize, QSize(12, 12));
        }
    }
    QCOMPARE(tracks, 2);
    for (const MarkerDescription &marker : drawn.markers())
        QVERIFY2(marker.text.isEmpty(), qPrintable(marker.text));  // no info text
    QCOMPARE(canvasPixel(plot), QColor(250, 250, 200));

    const PlotDescription bars = describePlot(*diagram);
    QCOMPARE(bars.canvasColor, QColor(230, 240, 250));
    QList<QColor> barColors;
    for (const CurveDescription &curve : bars.curves())
        barColors << curve.brush.color();
    // Checked first because at() must not be called with an index past the end.
    QVERIFY(barColors.size() >= 2);
    QCOMPARE(barColors.at(0), QColor(0, 128, 0));
    QCOMPARE(barColors.at(1), QColor(128, 0, 128));
    QCOMPARE(bars.titleFont.family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(canvasPixel(diagram), QColor(230, 240, 250));

    // A second Apply draws each once more.
    click(dialog, "ApplyButton");
    // Nothing was changed in between, so this shows that Apply redraws without looking for
    // differences.
    QCOMPARE(redraws.at(0)->count, 2);
    QCOMPARE(redraws.at(1)->count, 2);
    // Plot, diagram and table: Apply opens no new window and closes none.
    QCOMPARE(workspaceWindows(*window).size(), 3);
}

// Colours wait in their buttons and go with "Close"; a confirmed font is
// kept at once; cancelled dialogs change nothing.
void PlotOptionsTest::pendingColoursAndFonts()
{
    // Set before the plot is opened, so the plot and the font dialog both start from this font.
    window->plotSettings.axisFont = makeSettingsFont(QStringLiteral("DejaVu Serif"), 13, 50, false);
    CPlot *before = openPlot(TrajectoryPlot);
    CPlotDlg *dialog = openDialog();
    QVERIFY(dialog);
    auto *endpoints = child<QPushButton>(dialog, "endpointColorButton");
    QCOMPARE(pickColor(endpoints, QColor(10, 20, 30)), 1);
    QCOMPARE(endpoints->styleSheet(), QStringLiteral("background-color:#0a141e"));
    // A second pick, cancelled, leaves the first one.
    QCOMPARE(pickColor(endpoints, QColor(1, 1, 1), false), 1);
    // Still the first pick: the cancelled dialog had (1, 1, 1) selected, and none of it may reach
    // the button.
    QCOMPARE(dialog->getWidgetBackgroundColor(endpoints), QColor(10, 20, 30));
    QCOMPARE(window->plotSettings.endpointColor, QColor(Qt::black));

    showPage(dialog, 2);
    auto *axis = child<QPushButton>(dialog, "axisFontButton");
    // The font dialog starts from the stored font, whatever the caption says.
    axis->setText(QStringLiteral("caption"));
    QFont initial;
    // The picked font differs from the stored one in family and size, so initial shows where the
    // dialog began and the caption where it ended.
    QCOMPARE(pickFont(axis, QFont(QStringLiteral("DejaVu Sans Mono"), 16), true, &initial), 1);
    QCOMPARE(initial.family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(initial.pointSize(), 13);
    QCOMPARE(axis->text(), QStringLiteral("DejaVu Sans Mono, 16 pt"));
    QCOMPARE(window->plotSettings.axisFont.family(), QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(window->plotSettings.axisFont.pointSize(), 16);
    auto *scale = child<QPushButton>(dialog, "scaleFontButton");
    // Cancelled, so the caption and the setting keep the default Arial at 10 pt.
    QCOMPARE(pickFont(scale, QFont(QStringLiteral("DejaVu Serif"), 30), false), 1);
    QCOMPARE(scale->text(), QStringLiteral("Arial, 10 pt"));
    QCOMPARE(window->plotSettings.scaleFont.family(), QStringLiteral("Arial"));

    click(dialog, "CloseButton");
    // This deletes the closed dialog, and with it the button pointers taken above; they must not
    // be used from here on.
    processDeferredDeletes();
    // Close drops the pending colour #0a141e, because only Apply stores the colours.
    QCOMPARE(window->plotSettings.endpointColor, QColor(Qt::black));
    // The open plot keeps its font until the next Apply; a new one takes it.
    QCOMPARE(before->plotSettings.axisFont.family(), QStringLiteral("DejaVu Serif"));
    CPlot *after = openPlot(TrajectoryPlot);
    QCOMPARE(after->plotSettings.axisFont.family(), QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(describePlot(*after).axes[QwtPlot::xBottom].titleFont.family(),
             QStringLiteral("DejaVu Sans Mono"));

    // A new dialog is filled from the settings again: the end point colour is black, while the
    // font confirmed earlier is still there.
    dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->getWidgetBackgroundColor(child<QPushButton>(dialog, "endpointColorButton")),
             QColor(Qt::black));
    QCOMPARE(child<QPushButton>(dialog, "axisFontButton")->text(),
             QStringLiteral("DejaVu Sans Mono, 16 pt"));
}

// "Arial" is only an alias under fontconfig: the font dialog opens on the
// face it stands for, at the stored size and weight, not on the first
// family it lists; a change of size alone keeps the stored name.
void PlotOptionsTest::fontDialogOpensOnTheStoredFace_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<int>("shown");
    // The defaults' weight 0 is drawn, and so shown, at normal weight.
    QTest::newRow("stored default weight") << 0 << false << int(QFont::Normal);
    QTest::newRow("bold") << int(QFont::Bold) << false << int(QFont::Bold);
    QTest::newRow("italic") << int(QFont::Normal) << true << int(QFont::Normal);
}

void PlotOptionsTest::fontDialogOpensOnTheStoredFace()
{
    QFETCH(int, weight);
    QFETCH(bool, italic);
    QFETCH(int, shown);
    window->plotSettings.titleFont = makeSettingsFont(QStringLiteral("Arial"), 14, weight, italic);
    // Asks Qt which installed family really stands in for "Arial". That depends on the machine, so
    // no fixed name can be expected here.
    const QString face = QFontInfo(window->plotSettings.titleFont).family();
    CPlotDlg *dialog = openDialog();
    QVERIFY(dialog);
    showPage(dialog, 2);
    auto *title = child<QPushButton>(dialog, "titleFontButton");
    QCOMPARE(title->text(), QStringLiteral("Arial, 14 pt"));

    QFont initial;
    // Only the size is changed, so the font handed back carries the resolved family name. The
    // dialog has to recognise that face as the stored one and keep "Arial", which the caption and
    // the setting below confirm.
    QCOMPARE(answer<QFontDialog>(title, [&initial](QFontDialog *fonts) {
                 initial = fonts->currentFont();
                 QFont larger = initial;
                 larger.setPointSize(18);
                 fonts->setCurrentFont(larger);
                 fonts->accept();
             }),
             1);
    QCOMPARE(initial.family(), face);
    QCOMPARE(initial.pointSize(), 14);
    QCOMPARE(initial.weight(), shown);
    QCOMPARE(initial.italic(), italic);
    QCOMPARE(title->text(), QStringLiteral("Arial, 18 pt"));
    QCOMPARE(window->plotSettings.titleFont.family(), QStringLiteral("Arial"));
    // Confirming stores the weight as shown, so in the first row a stored 0 becomes QFont::Normal.
    QCOMPARE(window->plotSettings.titleFont.weight(), shown);
    QCOMPARE(window->plotSettings.titleFont.italic(), italic);
    QCOMPARE(QFontInfo(window->plotSettings.titleFont).family(), face);

    // Another face is taken as chosen.
    QCOMPARE(pickFont(title, QFont(QStringLiteral("DejaVu Serif"), 11)), 1);
    QCOMPARE(window->plotSettings.titleFont.family(), QStringLiteral("DejaVu Serif"));
}

void PlotOptionsTest::lifeCycle_data()
{
    // 0 clicks the Close button, 1 presses Escape and 2 closes the window from code.
    QTest::addColumn<int>("how");
    QTest::newRow("Close button") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("window close") << 2;
}

// However it closes, the main window lets go of the dialog at once and
// the dialog goes after its close has finished; the next "Plot settings"
// opens a fresh one.
void PlotOptionsTest::lifeCycle()
{
    QFETCH(int, how);

    // The stored width is 2, and index 5 chosen below would be width 6. None of the three ways to
    // close may store it.
    window->plotSettings.lineWidth = 2;
    // A QPointer turns null when its object is deleted, which lets the test tell a dialog that is
    // merely closed from one that is gone.
    QPointer<CPlotDlg> dialog = openDialog();
    QVERIFY(dialog);
    choose(child<QComboBox>(dialog, "lineWidthCombo"), 5);
    if (how == 0)
        click(dialog, "CloseButton");
    else if (how == 1)
        QTest::keyClick(dialog, Qt::Key_Escape);
    else
        dialog->close();
    QVERIFY(!window->plotOptionsDlg);
    // The dialog is still alive here: it is deleted through the event loop, since deleting it
    // inside its own close would pull it away from the code still running in it.
    QVERIFY(dialog);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
    processDeferredDeletes();
    QVERIFY(!dialog);
    // A late report finds nothing to do.
    window->plotOptionsDialogClosed();
    QCOMPARE(window->plotSettings.lineWidth, 2);

    CPlotDlg *fresh = openDialog();
    QVERIFY(fresh);
    // Index 1 is the stored width 2, so nothing of the first dialog's choice has carried over.
    QCOMPARE(child<QComboBox>(fresh, "lineWidthCombo")->currentIndex(), 1);
    QVERIFY(child<QPushButton>(fresh, "saveSettingsButton")->isHidden());
}

// The file's buttons are hidden; their slots still write and read it.
void PlotOptionsTest::settingsFileThroughTheDialog()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plot settings.xml"));
    // Builds a handler that types a path into the file dialog and confirms it with Return. It
    // finds the edit by the object name Qt gives it in its own file dialog; a native dialog would
    // have no such child.
    auto typeName = [](const QString &name) {
        return [name](QFileDialog *files) {
            auto *edit = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            edit->setText(name);
            QTest::keyClick(edit, Qt::Key_Return);
        };
    };

    window->plotSettings = unusualSettings();
    CPlotDlg *dialog = openDialog();
    QVERIFY(dialog);
    // A pending colour is not written.
    dialog->setWidgetBackgroundColor(child<QPushButton>(dialog, "color1Button"), Qt::cyan);
    auto *save = child<QPushButton>(dialog, "saveSettingsButton");
    // Shown by the test, since a hidden button cannot be clicked as a user would.
    save->show();
    QString caption;
    QCOMPARE(answer<QFileDialog>(save, [&](QFileDialog *files) {
                 caption = files->windowTitle();
                 QCOMPARE(files->nameFilters(), QStringList{"xml (*.xml)"});
                 typeName(path)(files);
             }),
             1);
    QCOMPARE(caption, QStringLiteral("Save File"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();
    // The file is read as local 8-bit text and compared with the settings as stored, so the cyan
    // waiting in the button must not appear in it.
    QCOMPARE(QString::fromLocal8Bit(written), PlotSettingsFile::documentText(unusualSettings()));

    // A cancelled save leaves the file alone.
    QCOMPARE(answer<QFileDialog>(save, [](QFileDialog *files) { files->reject(); }), 1);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), written);
    file.close();

    // A save that fails says so.
    {
        // The directory "missing" does not exist, so the file cannot be created there.
        const QString unwritable = dir.filePath(QStringLiteral("missing/settings.xml"));
        QStringList reports;
        ModalCatcher catcher;
        // Three modal widgets pass through here: the file dialog is answered, the message box is
        // noted, and the options dialog is left open.
        catcher.handler = [&](QWidget *modal) {
            if (auto *files = qobject_cast<QFileDialog *>(modal)) {
                typeName(unwritable)(files);
                return true;
            }
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                reports << box->text();
                return false;   // dismissed by the catcher
            }
            // The options dialog itself is modal too: it stays open.
            return true;
        };
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(reports.size(), 1);
        // Only the start of the message is fixed; the reason after the colon is not compared.
        QVERIFY2(reports.first().startsWith("The file " + QDir::toNativeSeparators(unwritable)
                                            + " was not saved: "),
                 qPrintable(reports.first()));
        QVERIFY(dialog->isVisible());
    }

    // Loading defaults: the widgets show them, the buttons hide again and
    // the nine values not in the file stay.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(PlotSettingsFile::documentText(PlotSettings()).toLocal8Bit());
    file.close();
    auto *load = child<QPushButton>(dialog, "loadSettingsButton");
    load->show();
    QCOMPARE(answer<QFileDialog>(load, [&](QFileDialog *files) {
                 caption = files->windowTitle();
                 typeName(path)(files);
             }),
             1);
    QCOMPARE(caption, QStringLiteral("Open File"));
    const PlotSettings &s = window->plotSettings;
    QCOMPARE(s.lineWidth, 1);
    QCOMPARE(s.plotColor, QColor(Qt::black));
    // Centre size 1 and the plain colour mode are also what unusualSettings() put there before the
    // load.
    QCOMPARE(s.centerSize, 1);
    QCOMPARE(s.dgrmColorMode, int(Plain));
    QCOMPARE(child<QComboBox>(dialog, "lineWidthCombo")->currentIndex(), 0);
    QCOMPARE(child<QComboBox>(dialog, "GridCombo")->currentIndex(), 0);
    // The loaded grid type is none, so the rule that hides the grid colour applies after a load
    // just as after a choice by hand.
    QVERIFY(!child<QPushButton>(dialog, "gridColorButton")->isVisible());
    QCOMPARE(child<QPushButton>(dialog, "titleFontButton")->text(), QStringLiteral("Arial, 14 pt"));
    QCOMPARE(child<QPushButton>(dialog, "color1Button")->styleSheet(),
             QStringLiteral("background-color:#000000"));
    QVERIFY(save->isHidden());
    QVERIFY(load->isHidden());
}

// "XML Parsing Error" for a file that is empty or cut short; the settings
// and the widgets stay exactly as they were.
void PlotOptionsTest::brokenSettingsFileChangesNothing()
{
    QTemporaryDir dir;
    const QString whole = PlotSettingsFile::documentText(PlotSettings());
    // One file is empty, the other stops right before the colours. The second begins with good
    // values, so a loader that stored them as it read would already have changed some settings
    // when the error came.
    const QList<QByteArray> broken{QByteArray(),
                                   whole.left(whole.indexOf(QLatin1String("<PlotColors")))
                                           .toLocal8Bit()};
    window->plotSettings = unusualSettings();
    CPlotDlg *dialog = openDialog();
    QVERIFY(dialog);
    auto *color = child<QPushButton>(dialog, "color1Button");
    // A pending colour that is not in the settings: if a failed load refilled the widgets, the
    // cyan would be lost even though the settings were unchanged.
    dialog->setWidgetBackgroundColor(color, Qt::cyan);
    auto *load = child<QPushButton>(dialog, "loadSettingsButton");
    load->show();

    for (int i = 0; i < broken.size(); ++i) {
        const QString path = dir.filePath(QStringLiteral("broken%1.xml").arg(i));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(broken.at(i));
        file.close();

        // The first function triggers the load, the second answers the modal widgets that come up;
        // the message boxes come back as records of title, text and parent.
        const QList<MessageRecord> messages = catchMessages(
                [load] { QTest::mouseClick(load, Qt::LeftButton); },
                [path](QWidget *modal) {
                    if (auto *files = qobject_cast<QFileDialog *>(modal)) {
                        auto *edit = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                        edit->setText(path);
                        QTest::keyClick(edit, Qt::Key_Return);
                    }
                    return true;
                });
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).title, QStringLiteral("XML Parsing Error"));
        QCOMPARE(messages.at(0).text, QStringLiteral("XML Parsing Error"));
        QCOMPARE(messages.at(0).parent, dialog);
        QCOMPARE(settingsText(window->plotSettings), settingsText(unusualSettings()));
        QCOMPARE(dialog->getWidgetBackgroundColor(color), QColor(Qt::cyan));
        // Index 2 is the line width 3 of unusualSettings(); the defaults would show index 0.
        QCOMPARE(child<QComboBox>(dialog, "lineWidthCombo")->currentIndex(), 2);
        // Only a load that succeeds hides the button again, so it can serve the next broken file
        // in this loop.
        QVERIFY(load->isVisible());
    }
}

void PlotOptionsTest::pipesAndLargeFilesAreRefused_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");   // %1 the path
    // An empty message means that no message box may appear at all.
    QTest::newRow("load from a named pipe") << "loadSettingsButton" << "pipe" << QString();
    QTest::newRow("load a file over 1 MiB")
            << "loadSettingsButton" << "large" << "XML Parsing Error";
    QTest::newRow("save onto a named pipe")
            << "saveSettingsButton" << "pipe" << "The file %1 was not saved: it is not a regular file.";
}

// Neither button ever waits on a pipe, and a load reads no file far larger
// than settings; the settings stay as they were.
void PlotOptionsTest::pipesAndLargeFilesAreRefused()
{
    QFETCH(QString, button);
    QFETCH(QString, kind);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.xml"));
    // Stays null for the large file, which is how the checks at the end know whether there is a
    // pipe to look at.
    std::unique_ptr<FifoGuard> pipe;
    if (kind == QLatin1String("pipe")) {
        pipe = std::make_unique<FifoGuard>(path);
        QVERIFY(pipe->created());
    } else {
        // Settings that would load, made too large by the blanks after them.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(PlotSettingsFile::documentText(PlotSettings()).toLocal8Bit());
        // The padding alone is as long as the limit, so with the document before it the file is
        // over it. Blanks after the end of an XML document are allowed, so the size is the only
        // reason to refuse this file.
        file.write(QByteArray(PlotSettingsFile::MaxFileSize, ' '));
    }
    window->plotSettings = unusualSettings();
    CPlotDlg *dialog = openDialog();
    QVERIFY(dialog);
    auto *clicked = child<QPushButton>(dialog, qPrintable(button));
    clicked->show();

    QStringList texts;
    QList<QWidget *> parents;
    ModalCatcher catcher;
    catcher.handler = [&](QWidget *modal) {
        if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            auto *edit = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            edit->setText(path);
            QTest::keyClick(edit, Qt::Key_Return);
            return true;
        }
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            // The file dialog asks before it takes the pipe's name: yes.
            if (box->button(QMessageBox::Yes)) {
                box->button(QMessageBox::Yes)->click();
                return true;
            }
            texts << box->text();
            parents << box->parentWidget();
            return false;
        }
        return true;   // the options dialog itself
    };
    QTest::mouseClick(clicked, Qt::LeftButton);
    // A watchdog that had to step in would mean that a dialog was left waiting, even if the texts
    // below were right.
    QVERIFY(!catcher.watchdogFired);
    // Either there was no report, or exactly one whose parent is the options dialog.
    QVERIFY(parents == QList<QWidget *>() || parents == QList<QWidget *>{dialog});
    // The path is put in with the platform's separators, as the message shows it; the load message
    // has no %1 and is only compared for the large file.
    QCOMPARE(texts, message.isEmpty() ? QStringList()
                                      : QStringList{message.arg(QDir::toNativeSeparators(path))});
    QCOMPARE(settingsText(window->plotSettings), settingsText(unusualSettings()));
    if (pipe) {
        QVERIFY(!pipe->fired());
        // The save must not replace the pipe with a regular file of the same name either.
        QVERIFY(pipe->stillAPipe());
    }
}

TANDREVO_TEST_MAIN(PlotOptionsTest)
#include "tst_plotoptions.moc"
