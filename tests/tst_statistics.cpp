/*
 * Works the statistics dialog through its main window with mouse clicks and key presses, and
 * checks the requests it sends, the messages that come up and the tables that open. A typical test
 * imports tracks through the driver, selects and sets up datasets, opens the dialog, presses a
 * button and reads the result windows found in the workspace. init() starts the session that
 * provides window and driver, and cleanup() ends it. Opening the dialog again replaces it, so the
 * helpers fetch it from the main window on each call and keep no pointer of their own.
 */
#include "app/mainwindow.h"
#include "datasets/initialisation.h"
#include "statistics/cstatistikdlg.h"
#include "tests/support/datasetdriver.h"
#include "tests/support/dialoglifecycle.h"
#include "tests/support/statisticscases.h"
#include "tests/support/testsupport.h"
#include "workspace/resultwindow.h"
#include "workspace/tablebudget.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>

using TestSupport::MessageRecord;
using TestSupport::catchMessages;
using TestSupport::messageTexts;
using TestSupport::trackFile;

using Rows = StatisticsRows;

namespace {

// The processed fixture as pixels: y points down in the file.
QList<QVector<QPointF>> pixelTracks(const QList<QVector<QPointF>> &tracks)
{
    // Maps (x, y) to (100 + x, 100 - y), so the point (0, 3) is written as (100, 97). The offset
    // of 100 drops out again: tracks that start at (0, 0) are expected to have their centre of
    // mass at 0, 0 in the first slice.
    QList<QVector<QPointF>> pixels;
    for (const QVector<QPointF> &track : tracks) {
        QVector<QPointF> row;
        for (const QPointF &p : track)
            row << QPointF(100 + p.x(), 100 - p.y());
        pixels << row;
    }
    return pixels;
}

// Needs a header item in each column, since horizontalHeaderItem() returns null where none was
// set.
QStringList headerTexts(const QTableWidget *table)
{
    QStringList texts;
    for (int c = 0; c < table->columnCount(); ++c)
        texts << table->horizontalHeaderItem(c)->text();
    return texts;
}

// Takes the cells as shown, so the expected rows hold rounded texts such as "0.333333" and no
// numbers. Each cell must have an item, because item() returns null for an empty one.
Rows cells(const QTableWidget *table)
{
    Rows rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < table->columnCount(); ++c)
            row << table->item(r, c)->text();
        rows << row;
    }
    return rows;
}

// Each request's button, by its key.
const char *buttonFor(const QString &key)
{
    // The keys are the ones the dialog sends as the first argument of selectionDone, the values
    // the object names of the buttons. A key that is not listed gives a null name.
    static const QHash<QString, const char *> buttons{
            {"veloTrack", "veloTrBtn"},       {"distTrack", "distTrBtn"},
            {"fmiTrack", "FMITrBtn"},         {"directTrack", "directTrBtn"},
            {"angleTrack", "angleTrBtn"},     {"fmiSlice", "FMISlBtn"},
            {"directSlice", "directSlBtn"},   {"comSlice", "centerOfMassSlBtn"},
            {"rayleighTest", "computeRayleighBtn"},
            {"rayleighVectorTest", "computeRayleighVectorBtn"}};
    return buttons.value(key);
}

bool isStatisticsDialog(QWidget *widget)
{
    // The cast gives null for a widget of another type, which turns into false. catchMessages gets
    // this test so that the dialog, itself a window on screen, is told apart from the message
    // boxes.
    return qobject_cast<CStatistikDlg *>(widget);
}

} // namespace

// window and driver come from the fixture, and the tests use them as members. QObject has to stay
// the first base, as moc demands with multiple inheritance.
class StatisticsTest : public QObject, protected TestSupport::DatasetSessionFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dialogForm();
    void buttonsSendTheirRequests_data();
    void buttonsSendTheirRequests();
    void thresholdCheck_data();
    void thresholdCheck();
    void modeChoiceKeepsTheThreshold();
    void openingGivesAFreshDialog();
    void closeReportsOnceAndDiscardsAfterwards();
    void escapeHidesTheDialogUntilTheNextOpening();
    void mainWindowCloseDiscardsTheDialog();

    void refusals_data();
    void refusals();
    void unknownKeyDoesNothing();
    void uninitialisedDatasetIsSkipped();
    void tablesThroughTheDialog_data();
    void tablesThroughTheDialog();
    void tracksOfUnequalLength();
    void tableBeyondBudgetIsNotBuilt();
    void columnsShowWholeHeadersAndNumbers();

private:
    CStatistikDlg *openDialog();
    template <typename T>
    T *child(const char *name) const;
    // Brings the button's page to the front as a user would and clicks it;
    // the dialog stays up, message boxes are recorded and dismissed.
    QList<MessageRecord> press(const char *button,
                               const std::function<void()> &onMessage = {});
    // Picks an item from the combo box's list, as a mouse click would.
    void choose(QComboBox *combo, int index);
    void setThreshold(int mode, const QString &text);
    void importTracks(const QStringList &names, const QList<QVector<QPointF>> &tracks);
    // Imports "tracks.txt" and sets it up with time interval 2, in µm and min.
    void importSetUp(const QList<QVector<QPointF>> &tracks);
    QList<ResultWindow *> tables() const;
};

void StatisticsTest::init()
{
    startSession();
    // The tests click on the toolbar, so each one waits until the window is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void StatisticsTest::cleanup()
{
    endSession();
}

CStatistikDlg *StatisticsTest::openDialog()
{
    // The click goes to the tool button that belongs to the action, so the toolbar and the action
    // are tested along the way. A dialog that is already up is window-modal and keeps such a click
    // from arriving.
    QTest::mouseClick(window->fileToolBar->widgetForAction(window->statAct), Qt::LeftButton);
    return window->statistikDlg;
}

template <typename T>
T *StatisticsTest::child(const char *name) const
{
    T *widget = window->statistikDlg ? window->statistikDlg->findChild<T *>(QLatin1String(name))
                                     : nullptr;
    // Also reached when no dialog exists. qFatal() ends the whole run with the widget's name,
    // where a null pointer would crash some caller later on.
    if (!widget)
        qFatal("no %s in the statistics dialog", name);
    return widget;
}

QList<MessageRecord> StatisticsTest::press(const char *button,
                                          const std::function<void()> &onMessage)
{
    auto *pushButton = child<QPushButton>(button);
    auto *tabs = child<QTabWidget>("tabWidget");
    for (int page = 0; page < tabs->count(); ++page) {
        // isAncestorOf() looks through all levels, which the Rayleigh buttons need: they sit in
        // group boxes on their page, not on the page itself.
        if (tabs->widget(page)->isAncestorOf(pushButton)) {
            QTabBar *bar = tabs->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        }
    }
    // Catches a button that is on no page, or on a page that the click on the tab did not bring
    // up, before a click is sent that no user could make.
    if (!pushButton->isVisible())
        qFatal("%s is not on the page shown", button);
    // onMessage is run while a message is up, so a test can look at the state of the main window
    // at that moment.
    return catchMessages([pushButton] { QTest::mouseClick(pushButton, Qt::LeftButton); },
                         isStatisticsDialog, onMessage);
}

void StatisticsTest::choose(QComboBox *combo, int index)
{
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    // A failed QVERIFY leaves only this helper; the test that called it goes on.
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    // The item's place is taken from the open list itself, so the click hits it whatever the style
    // or font.
    const QRect item = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    // The list may need some turns of the event loop to close, so this waits. A click sent earlier
    // could still meet the open list.
    QTRY_VERIFY(!view->isVisible());
}

void StatisticsTest::setThreshold(int mode, const QString &text)
{
    auto *edit = child<QLineEdit>("distEdit");
    // The edit takes typing only while a distance mode is on.
    choose(child<QComboBox>("distCB"), 1);
    edit->clear();
    QTest::keyClicks(edit, text);
    // The wanted mode comes last. With mode 0 this disables the edit but leaves its text in place,
    // which the row with the unread "-5" relies on.
    choose(child<QComboBox>("distCB"), mode);
}

void StatisticsTest::importTracks(const QStringList &names,
                                  const QList<QVector<QPointF>> &tracks)
{
    // The same tracks go into each file, so the datasets of a test differ only in their names.
    for (const QString &name : names)
        driver->writeFile(name, trackFile(pixelTracks(tracks)));
    driver->importFiles(names);
}

void StatisticsTest::importSetUp(const QList<QVector<QPointF>> &tracks)
{
    importTracks({"tracks.txt"}, tracks);
    driver->select({0});
    auto *form = window->initialisation;
    // The time interval and the unit box are filled in on the form first; apply() comes after
    // them.
    form->findChild<QLineEdit *>("time_Edit")->setText("2");
    form->findChild<QComboBox *>("comboBox_4")->setCurrentIndex(1);
    QVERIFY(driver->apply("1", 2).isEmpty());
}

QList<ResultWindow *> StatisticsTest::tables() const
{
    return TestSupport::workspaceWindowsOf<ResultWindow>(*window);
}

void StatisticsTest::dialogForm()
{
    CStatistikDlg *dialog = openDialog();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->parentWidget(), window);
    QCOMPARE(dialog->objectName(), QString("statDialog"));
    QCOMPARE(dialog->windowTitle(), QString("Statistics"));
    // Window-modal means that the main window takes no input while the dialog is up.
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QCOMPARE(dialog->size(), QSize(365, 309));
    const Qt::WindowFlags flags = dialog->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));

    auto *tabs = child<QTabWidget>("tabWidget");
    QCOMPARE(tabs->geometry().top(), 10);
    QCOMPARE(tabs->tabShape(), QTabWidget::Rounded);
    QCOMPARE(tabs->currentIndex(), 0);
    QStringList pages;
    for (int i = 0; i < tabs->count(); ++i)
        pages << tabs->widget(i)->objectName() + ' ' + tabs->tabText(i);
    // The object names do not follow the order of the pages: Tab2 is the first page and Tab1 the
    // second.
    QCOMPARE(pages, (QStringList{"Tab2 Track series", "Tab1 Slice series", "Tab3 Tests"}));

    // Page, caption and place of every button, top to bottom on each page.
    const QList<QStringList> columns{
            {"Tab2", "veloTrBtn Velocity", "distTrBtn Distance", "FMITrBtn FMI",
             "directTrBtn Directness", "angleTrBtn Angle"},
            {"Tab1", "centerOfMassSlBtn Center of mass", "FMISlBtn FMI",
             "directSlBtn Directness"}};
    for (const QStringList &column : columns) {
        auto *page = child<QWidget>(qPrintable(column.first()));
        // top holds the y of the button before, and -1 lets a first button at y 0 pass. size is
        // likewise that of the button before, so comparing neighbours makes the whole page equal.
        int top = -1;
        QSize size;
        // Entry 0 is the page's name; the buttons start at 1.
        for (int i = 1; i < column.size(); ++i) {
            // "centerOfMassSlBtn Center of mass" splits at its first blank, so the object name is
            // "centerOfMassSlBtn" and the blanks in the caption do no harm.
            const QString name = column.at(i).section(' ', 0, 0);
            auto *button = child<QPushButton>(qPrintable(name));
            QCOMPARE(button->parentWidget(), page);
            QCOMPARE(name + ' ' + button->text(), column.at(i));
            QVERIFY2(button->y() > top, qPrintable(name));
            top = button->y();
            if (i > 1)
                QCOMPARE(button->size(), size);
            size = button->size();
        }
    }

    auto *group = child<QGroupBox>("groupBox");
    auto *vectorGroup = child<QGroupBox>("groupBox_2");
    QCOMPARE(group->title(), QString("Rayleigh test"));
    QCOMPARE(vectorGroup->title(), QString("Rayleigh test for vector data"));
    QCOMPARE(group->parentWidget(), child<QWidget>("Tab3"));
    QVERIFY(group->y() < vectorGroup->y());
    auto *combo = child<QComboBox>("distCB");
    auto *edit = child<QLineEdit>("distEdit");
    auto *compute = child<QPushButton>("computeRayleighBtn");
    auto *computeVector = child<QPushButton>("computeRayleighVectorBtn");
    QCOMPARE(combo->parentWidget(), group);
    QCOMPARE(edit->parentWidget(), group);
    QCOMPARE(compute->parentWidget(), group);
    QCOMPARE(computeVector->parentWidget(), vectorGroup);
    QCOMPARE(compute->text(), QString("Compute"));
    QCOMPARE(computeVector->text(), QString("Compute"));
    // x + width - 1 is the last pixel column of the combo box, so the edit has to start to the
    // right of it without overlap. The next line asks the same of the button, downwards.
    QVERIFY(edit->x() > combo->x() + combo->width() - 1);
    QVERIFY(compute->y() > combo->y() + combo->height() - 1);
    QVERIFY(combo->width() > edit->width());
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    QCOMPARE(items, (QStringList{"Use endpoints", "Endpoints with dist greater than",
                                 "First point with dist greater than"}));
    QCOMPARE(combo->currentIndex(), 0);
    QVERIFY(edit->text().isEmpty());
    // The edit is off because the first item, which uses no distance, is the one shown at the
    // start.
    QVERIFY(!edit->isEnabled());

    // The focus chain visits the named widgets in this order.
    const QStringList order{"tabWidget",  "veloTrBtn",          "distTrBtn",
                            "FMITrBtn",   "directTrBtn",        "angleTrBtn",
                            "centerOfMassSlBtn", "FMISlBtn",    "directSlBtn",
                            "distCB",     "distEdit",           "computeRayleighBtn",
                            "computeRayleighVectorBtn"};
    QStringList chain;
    QWidget *start = tabs;
    // The focus chain is a ring, so the walk ends when it is back at the tab widget. The test
    // comes after the step, as w equals start at the beginning too. Widgets without a name in the
    // list are passed over.
    QWidget *w = start;
    do {
        if (order.contains(w->objectName()) && !chain.contains(w->objectName()))
            chain << w->objectName();
        w = w->nextInFocusChain();
    } while (w != start);
    QCOMPARE(chain, order);
}

void StatisticsTest::buttonsSendTheirRequests_data()
{
    QTest::addColumn<QString>("key");

    for (const char *key : {"veloTrack", "distTrack", "fmiTrack", "directTrack", "angleTrack",
                            "fmiSlice", "directSlice", "comSlice", "rayleighTest",
                            "rayleighVectorTest"})
        QTest::newRow(key) << key;
}

void StatisticsTest::buttonsSendTheirRequests()
{
    QFETCH(QString, key);

    CStatistikDlg *dialog = openDialog();
    // Connected before the press, since a spy records only what is sent during its lifetime.
    QSignalSpy requests(dialog, &CStatistikDlg::selectionDone);

    // Sent with nothing imported: the main window's report comes over the
    // dialog, which stays open.
    const QList<MessageRecord> messages = press(buttonFor(key));
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.at(0).at(0).toString(), key);
    // Mode and threshold are sent with each key, even where the button has nothing to do with
    // them; untouched inputs give 0 and 0.0.
    QCOMPARE(requests.at(0).at(1).toInt(), 0);
    QCOMPARE(requests.at(0).at(2).toDouble(), 0.0);
    QCOMPARE(messageTexts(messages), QStringList{"No dataset imported"});
    QCOMPARE(messages.at(0).title, QString());
    QCOMPARE(messages.at(0).parent, static_cast<QWidget *>(dialog));
    QCOMPARE(window->statistikDlg, dialog);
    QVERIFY(dialog->isVisible());
}

void StatisticsTest::thresholdCheck_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    // The value expected in the request. In the refused rows it is not used, since no request is
    // sent.
    QTest::addColumn<double>("threshold");

    QTest::newRow("end points, negative text not read") << 0 << "-5" << false << 0.0;
    // An empty edit counts as 0, and 0 passes: of the thresholds tried, the negative ones are
    // refused, and only in the modes that read the edit.
    QTest::newRow("far end points, empty") << 1 << "" << false << 0.0;
    QTest::newRow("far end points, 0 passes") << 1 << "0" << false << 0.0;
    QTest::newRow("far end points, negative") << 1 << "-0.5" << true << 0.0;
    QTest::newRow("first far point, negative") << 2 << "-1" << true << 0.0;
    // Letters can be typed and stay in the edit, but they are sent as 0 and not refused.
    QTest::newRow("first far point, letters") << 2 << "abc" << false << 0.0;
    QTest::newRow("first far point, 12.5") << 2 << "12.5" << false << 12.5;
}

void StatisticsTest::thresholdCheck()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(bool, refused);
    QFETCH(double, threshold);

    CStatistikDlg *dialog = openDialog();
    setThreshold(mode, text);
    // Connected after the mode and the text are set, so only what the press sends is counted.
    QSignalSpy requests(dialog, &CStatistikDlg::selectionDone);
    const QList<MessageRecord> messages = press("computeRayleighBtn");

    if (refused) {
        QCOMPARE(requests.count(), 0);
        QCOMPARE(messageTexts(messages), QStringList{"Wrong value"});
        QCOMPARE(messages.at(0).title, QString("Error"));
        QCOMPARE(messages.at(0).parent, static_cast<QWidget *>(dialog));
    } else {
        QCOMPARE(requests.count(), 1);
        QCOMPARE(requests.at(0).at(0).toString(), QString("rayleighTest"));
        QCOMPARE(requests.at(0).at(1).toInt(), mode);
        QCOMPARE(requests.at(0).at(2).toDouble(), threshold);
        // Only the main window's report of the empty list.
        QCOMPARE(messageTexts(messages), QStringList{"No dataset imported"});
    }
    // The typed text is left as it is, whether the request was sent or refused.
    QCOMPARE(child<QLineEdit>("distEdit")->text(), text);
}

void StatisticsTest::modeChoiceKeepsTheThreshold()
{
    openDialog();
    auto *combo = child<QComboBox>("distCB");
    auto *edit = child<QLineEdit>("distEdit");

    // The edit opens only with a distance mode, so the mode has to be chosen before the 7 is
    // typed.
    choose(combo, 2);
    QVERIFY(edit->isEnabled());
    QTest::keyClicks(edit, "7");
    choose(combo, 0);
    QVERIFY(!edit->isEnabled());
    QCOMPARE(edit->text(), QString("7"));
    // Choosing the item already shown counts as a choice too.
    choose(combo, 0);
    QVERIFY(!edit->isEnabled());
    choose(combo, 1);
    QVERIFY(edit->isEnabled());
    QCOMPARE(edit->text(), QString("7"));

    QSignalSpy requests(window->statistikDlg, &CStatistikDlg::selectionDone);
    press("computeRayleighBtn");
    QCOMPARE(requests.count(), 1);
    // The 7 was typed in mode 2, outlasted mode 0 and must now go out with mode 1.
    QCOMPARE(requests.at(0).at(1).toInt(), 1);
    QCOMPARE(requests.at(0).at(2).toDouble(), 7.0);
}

void StatisticsTest::openingGivesAFreshDialog()
{
    // A QPointer turns null when its object is deleted, which is how the test learns that the
    // first dialog is gone. A plain pointer would dangle.
    QPointer<CStatistikDlg> first = openDialog();
    choose(child<QComboBox>("distCB"), 2);
    QTest::keyClicks(child<QLineEdit>("distEdit"), "3");
    // Page, mode and text are now all away from their starting values, so a dialog that was merely
    // shown again would fail the checks below.
    child<QTabWidget>("tabWidget")->setCurrentIndex(2);

    // The action is out of reach while the window-modal dialog is up; the
    // slot behind it is not.
    window->statistikSlot();
    // The old dialog has to be deleted by the time the slot returns; no events are processed in
    // between.
    QVERIFY(first.isNull());
    CStatistikDlg *second = window->statistikDlg;
    QVERIFY(second);
    QVERIFY(second->isVisible());
    QCOMPARE(child<QTabWidget>("tabWidget")->currentIndex(), 0);
    QCOMPARE(child<QComboBox>("distCB")->currentIndex(), 0);
    QVERIFY(child<QLineEdit>("distEdit")->text().isEmpty());
    QVERIFY(!child<QLineEdit>("distEdit")->isEnabled());

    QSignalSpy requests(second, &CStatistikDlg::selectionDone);
    press("computeRayleighBtn");
    QCOMPARE(requests.count(), 1);
    // The first dialog was left in mode 2, so a 0 shows that the request carries the new dialog's
    // own state.
    QCOMPARE(requests.at(0).at(1).toInt(), 0);
}

void StatisticsTest::closeReportsOnceAndDiscardsAfterwards()
{
    openDialog();
    TestSupport::verifyCloseDiscardsAfterCloseEvent(window, window->statistikDlg,
                                                    &MainWindow::statDialogClosed);
    // A failed check inside the helper returns only from the helper, so the test has to stop by
    // itself.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(openDialog());
}

void StatisticsTest::escapeHidesTheDialogUntilTheNextOpening()
{
    QPointer<CStatistikDlg> dialog = openDialog();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QSignalSpy closed(dialog.data(), &CStatistikDlg::dialogClosed);

    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    // Escape hides the dialog without closing it: there is no dialogClosed signal, and the main
    // window keeps its pointer.
    QCOMPARE(closed.count(), 0);
    QCOMPARE(window->statistikDlg, dialog.data());

    // A hidden dialog is no place for reports.
    const QList<MessageRecord> messages =
            catchMessages([this] { window->statSelected("veloTrack", 0, 0.0); });
    QCOMPARE(messageTexts(messages), QStringList{"No dataset imported"});
    QCOMPARE(messages.at(0).parent, nullptr);

    CStatistikDlg *next = openDialog();
    // The hidden dialog lived on until here; opening the next one is what deletes it.
    QVERIFY(dialog.isNull());
    QVERIFY(next && next->isVisible());
}

void StatisticsTest::mainWindowCloseDiscardsTheDialog()
{
    QPointer<CStatistikDlg> dialog = openDialog();
    choose(child<QComboBox>("distCB"), 1);
    // Leaves the dialog hidden but still alive, so the close of the main window has to deal with
    // one that never reported being closed.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(window->close());
    QVERIFY(!window->statistikDlg);
    // The main window lets go of its pointer during the close, but the deletion may be deferred,
    // so pending deletes are run before the QPointer is checked.
    TestSupport::processDeferredDeletes();
    QVERIFY(dialog.isNull());
}

void StatisticsTest::refusals_data()
{
    QTest::addColumn<bool>("imported");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("message");

    // The unknown key gets the same messages as the real one, so the checks for imported and
    // selected datasets have to come before the key is looked at.
    for (const char *key : {"veloTrack", "noSuchKey"}) {
        for (const char *dialog : {"shown", "none"}) {
            QTest::addRow("%s, %s dialog, nothing imported", key, dialog)
                    << false << dialog << key << "No dataset imported";
            QTest::addRow("%s, %s dialog, nothing selected", key, dialog)
                    << true << dialog << key << "No dataset selected";
        }
    }
}

void StatisticsTest::refusals()
{
    QFETCH(bool, imported);
    QFETCH(QString, dialog);
    QFETCH(QString, key);
    QFETCH(QString, message);

    if (imported)
        importTracks({"a.txt"}, TestSupport::twoStatisticsTracks());
    if (dialog == QLatin1String("shown"))
        openDialog();

    const QList<MessageRecord> messages = catchMessages(
            [this, key] { window->statSelected(key, 0, 0.0); }, isStatisticsDialog);
    QCOMPARE(messageTexts(messages), QStringList{message});
    QCOMPARE(messages.at(0).title, QString());
    // Without a dialog the main window's pointer is null, and the message must have no parent
    // either; with one shown, the dialog is the parent.
    QCOMPARE(messages.at(0).parent, static_cast<QWidget *>(window->statistikDlg));
    QVERIFY(tables().isEmpty());
}

void StatisticsTest::unknownKeyDoesNothing()
{
    importTracks({"a.txt", "b.txt"}, TestSupport::twoStatisticsTracks());
    // Only a.txt is set up, but both are selected afterwards. A known key would now open a table
    // for a.txt and report b.txt, so silence means that the key was turned down before any dataset
    // was handled.
    driver->select({0});
    driver->apply();
    driver->select({0, 1});
    openDialog();

    // Keys have to match exactly: a capital letter, a trailing blank and the empty text are all
    // unknown.
    for (const char *key : {"noSuchKey", "VeloTrack", "veloTrack ", ""}) {
        const QList<MessageRecord> messages = catchMessages(
                [this, key] { window->statSelected(key, 1, 2.0); }, isStatisticsDialog);
        QVERIFY2(messages.isEmpty(), key);
    }
    QVERIFY(tables().isEmpty());
}

void StatisticsTest::uninitialisedDatasetIsSkipped()
{
    importTracks({"a.txt", "b.txt", "c.txt"}, TestSupport::twoStatisticsTracks());
    // a.txt and c.txt are set up and b.txt between them is not, so the test can see whether the
    // work goes on after the message.
    driver->select({0, 2});
    driver->apply();
    driver->select({0, 1, 2});
    CStatistikDlg *dialog = openDialog();

    QList<int> tablesAtMessage;
    const QList<MessageRecord> messages =
            press("veloTrBtn", [this, &tablesAtMessage] { tablesAtMessage << tables().size(); });

    QCOMPARE(messageTexts(messages), QStringList{"Dataset b.txt not initialized"});
    QCOMPARE(messages.at(0).title, QString());
    QCOMPARE(messages.at(0).parent, static_cast<QWidget *>(dialog));
    // One table was open when the message came up. The datasets are handled in the order of the
    // list: a.txt got its table, b.txt was reported, and c.txt followed.
    QCOMPARE(tablesAtMessage, QList<int>{1});
    QStringList titles;
    for (ResultWindow *table : tables()) {
        titles << table->windowTitle();
        QVERIFY(table->isVisible());
    }
    QCOMPARE(titles, (QStringList{"Velocity series for a.txt", "Velocity series for c.txt"}));
    QVERIFY(dialog->isVisible());
}

void StatisticsTest::tableBeyondBudgetIsNotBuilt()
{
    importTracks({"a.txt", "b.txt"}, TestSupport::twoStatisticsTracks());
    driver->select({0, 1});
    driver->apply();
    CStatistikDlg *dialog = openDialog();
    // Two rows of a velocity and a track number: one byte short of them.
    window->tableMemoryBudget = 2 * 2 * TableBudget::CellBytes - 1;

    // Each dataset is measured and refused by itself, so one press brings two messages.
    const QList<MessageRecord> messages = press("veloTrBtn");
    QCOMPARE(messageTexts(messages),
             (QStringList{"The table for a.txt would hold 2 rows and is too large to show.",
                          "The table for b.txt would hold 2 rows and is too large to show."}));
    QCOMPARE(messages.at(0).title, QString());
    QCOMPARE(messages.at(0).parent, static_cast<QWidget *>(dialog));
    QVERIFY(tables().isEmpty());

    // The budget is now exactly 2 * 2 * CellBytes, and a table that just fits is built. Both
    // tables open although one alone uses the budget up, so it holds for each table and not for
    // their sum.
    window->tableMemoryBudget += 1;
    QVERIFY(messageTexts(press("veloTrBtn")).isEmpty());
    QCOMPARE(tables().size(), 2);
}

void StatisticsTest::tablesThroughTheDialog_data()
{
    TestSupport::addTwoTrackStatisticsCases();
}

void StatisticsTest::tablesThroughTheDialog()
{
    QFETCH(QString, key);
    QFETCH(int, param1);
    QFETCH(double, param2);
    QFETCH(QString, title);
    QFETCH(QStringList, headers);
    QFETCH(Rows, rows);

    importSetUp(TestSupport::twoStatisticsTracks());
    openDialog();
    // The other keys take no mode or threshold from the dialog, so only this one needs its inputs
    // filled in.
    if (key == QLatin1String("rayleighTest"))
        setThreshold(param1, QString::number(param2));
    QVERIFY(press(buttonFor(key)).isEmpty());

    const QList<ResultWindow *> opened = tables();
    QCOMPARE(opened.size(), 1);
    ResultWindow *result = opened.first();
    QVERIFY(result->isVisible());
    QCOMPARE(result->windowTitle(), title + "tracks.txt");
    QCOMPARE(headerTexts(result->table), headers);
    QCOMPARE(cells(result->table), rows);
}

void StatisticsTest::tracksOfUnequalLength()
{
    // Five, one and three points: the slice series run to slice 5, the
    // short tracks keep their last point from then on.
    importTracks({"a.txt"}, {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
                             {{0, 0}},
                             {{0, 0}, {0, 3}, {0, 6}}});
    driver->select({0});
    QVERIFY(driver->apply().isEmpty());
    openDialog();

    press("centerOfMassSlBtn");
    press("directSlBtn");
    press("FMITrBtn");
    // The windows come in the order of the presses: centre of mass, directness, FMI.
    const QList<ResultWindow *> opened = tables();
    QCOMPARE(opened.size(), 3);
    // Slice 2 averages (1, 0), (0, 0) and (0, 3), which gives 0.333333 and 1, at a distance of
    // sqrt(1/9 + 1) = 1.05409 from the origin. In slice 5 the third track still counts with (0,
    // 6), so y stays at 6 / 3 = 2 while x grows to 4 / 3.
    QCOMPARE(cells(opened.at(0)->table),
             (Rows{{"1", "0", "0", "0"},
                   {"2", "0.333333", "1", "1.05409"},
                   {"3", "0.666667", "2", "2.10819"},
                   {"4", "1", "2", "2.23607"},
                   {"5", "1.33333", "2", "2.4037"}}));
    // From slice 2 on the two straight tracks have directness 1. The track of one point counts as
    // 0 and is not left out, so the mean is 2 / 3.
    QCOMPARE(cells(opened.at(1)->table),
             (Rows{{"1", "0"}, {"2", "0.666667"}, {"3", "0.666667"}, {"4", "0.666667"},
                   {"5", "0.666667"}}));
    // Track 1 covers a path of 4 and ends at x = 4, so its index along x is 4 / 4 = 1. The track
    // of one point has a path of 0, and 0 / 0 is shown as "nan".
    QCOMPARE(cells(opened.at(2)->table),
             (Rows{{"1", "1", "0", "4", "0"},
                   {"2", "nan", "nan", "0", "0"},
                   {"3", "0", "1", "0", "6"}}));
}

void StatisticsTest::columnsShowWholeHeadersAndNumbers()
{
    // Thirty tracks heading right: a p-value far below 1e-10, and long
    // headers with units.
    QList<QVector<QPointF>> tracks;
    // The tracks end at x = 40 with y between -3 and 3, so their directions almost agree; that is
    // what makes the p-value so small.
    for (int i = 0; i < 30; ++i)
        tracks << QVector<QPointF>{{0, 0}, {20, qreal(i % 5)}, {40, qreal(i % 7 - 3)}};
    importSetUp(tracks);
    openDialog();
    for (const char *key : {"veloTrack", "distTrack", "fmiTrack", "directTrack", "angleTrack",
                            "fmiSlice", "directSlice", "comSlice", "rayleighTest",
                            "rayleighVectorTest"})
        QVERIFY(press(buttonFor(key)).isEmpty());

    const QList<ResultWindow *> opened = tables();
    QCOMPARE(opened.size(), 10);
    for (ResultWindow *result : opened) {
        const QTableWidget *table = result->table;
        const QHeaderView *header = table->horizontalHeader();
        // What the view itself would make of every cell of the column.
        const QAbstractItemView *view = table;
        // The hint is asked through view because sizeHintForColumn() is public in
        // QAbstractItemView but protected in QTableView.
        for (int c = 0; c < table->columnCount(); ++c) {
            const QString where = result->windowTitle() + ", " + headerTexts(table).at(c);
            const int width = table->columnWidth(c);
            // The width has to reach three lower bounds: the header's default width, the header
            // text and the widest cell. Missing any of them would cut something off or make the
            // column narrower than usual.
            QVERIFY2(width >= header->defaultSectionSize(), qPrintable(where));
            QVERIFY2(width >= header->sectionSizeHint(c), qPrintable(where));
            QVERIFY2(width >= view->sizeHintForColumn(c), qPrintable(where));
        }
    }
    // at(8) belongs to the ninth key pressed, rayleighTest. A length of 11 means six digits, the
    // point and a two-digit negative exponent, so the width check above did meet a long number.
    QCOMPARE(cells(opened.at(8)->table).at(0).at(1).size(), 11);   // as 1.23456e-12
}

TANDREVO_TEST_MAIN(StatisticsTest)

#include "tst_statistics.moc"
