/*
 * Drives the plots dialog through a real main window and checks what the form shows, what it
 * signals and what the main window stores as a result. Each test opens the dialog by a click on
 * the toolbar button, sets its fields by object name, clicks a plot button and compares the
 * messages raised on the way. The helpers share the window pointer set in init() and reach the
 * dialog through window->plotsDlg, so a test opens the dialog before it asks for a child widget.
 */
#include "app/mainwindow.h"
#include "plot/cplotsdlg.h"
#include "tests/support/datasetdriver.h"
#include "tests/support/dialoglifecycle.h"
#include "tests/support/mainwindowdialogs.h"
#include "tests/support/testsupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolBar>

using TestSupport::MessageRecord;
using TestSupport::catchMessages;
using TestSupport::messageTexts;

// A slot ending in _data supplies the rows for the slot of the same name without that ending. Qt
// Test runs that slot once for each row, with init() and cleanup() around every run.
class PlotsDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formAndStartValues();
    void startsFromMainWindowValues();
    void unitLabel_data();
    void unitLabel();
    void sectorRequest_data();
    void sectorRequest();
    void circleRequest_data();
    void circleRequest();
    void closeDiscardsAfterCloseEvent();
    void escapeHidesAndNextOpeningReplaces();

private:
    // Opens the dialog through the "Sector plots" button.
    CPlotsDlg *openDialog();
    // A dataset put straight into the store; an empty unit means never
    // processed.
    QListWidgetItem *addDataset(const QString &name, const QString &unit);
    // The dialog is looked up at each call, so after a second opening this finds the new dialog's
    // widgets and not those of the one opened before.
    template<typename T> T *child(const char *name)
    {
        return TestSupport::dialogChild<T>(window->plotsDlg, name);
    }
    // Clicks a dialog button and returns its messages; the dialog stays.
    QList<MessageRecord> click(const char *button);

    MainWindow *window = nullptr;
};

// Runs before each data row too, so the angle, position or radius that one row leaves in the main
// window does not become the start value of the next.
void PlotsDialogTest::init()
{
    window = TestSupport::showFreshMainWindow();
    // If this check fails, Qt Test skips the test body, so no click goes to a window that is not
    // on screen.
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

// Qt Test calls this after a failed check as well, so a test may return early from a QCOMPARE
// without skipping the teardown.
void PlotsDialogTest::cleanup()
{
    TestSupport::discardMainWindow(window);
}

CPlotsDlg *PlotsDialogTest::openDialog()
{
    // widgetForAction gives the button the toolbar made for the action. The test takes the user's
    // way in, and fails if the action is no longer in this toolbar.
    QTest::mouseClick(window->fileToolBar->widgetForAction(window->plotSectorAct),
                      Qt::LeftButton);
    return window->plotsDlg;
}

// The list widget owns the item and appends it, so a dataset's row is the number of datasets added
// before it.
QListWidgetItem *PlotsDialogTest::addDataset(const QString &name, const QString &unit)
{
    auto *item = new QListWidgetItem(name, window->datasetList);
    // The item pointer is the key in all four hashes, which are filled together or not at all.
    // Without a unit the item stands in the list but has no entry in any of them.
    if (!unit.isEmpty()) {
        window->currentDataHash.insert(item, {0, 0, 1, 1});
        window->trackLengthHash.insert(item, {2});
        window->trackCountHash.insert(item, 1);
        window->lengthUnitHash.insert(item, unit);
    }
    return item;
}

QList<MessageRecord> PlotsDialogTest::click(const char *button)
{
    return TestSupport::clickKeepingDialog<CPlotsDlg>(child<QPushButton>(button));
}

// The size check passes if raising the size to at least 465 x 227 changes nothing: 480 x 230 stays
// as it is, while 460 x 230 would become 465 x 230 and fail.
void PlotsDialogTest::formAndStartValues()
{
    CPlotsDlg *dialog = openDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->parentWidget(), window);
    QCOMPARE(dialog->objectName(), QString("PlotsDialog"));
    QCOMPARE(dialog->windowTitle(), QString("Plots"));
    // 465 x 227 is the least size; the dialog grows to fit the platform's fonts.
    QCOMPARE(dialog->size().expandedTo(QSize(465, 227)), dialog->size());
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    const Qt::WindowFlags flags = dialog->windowFlags();
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    // One mask covers the three buttons, so a single one of them is enough to fail.
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                       | Qt::WindowContextHelpButtonHint)));

    // Index 0 reads 1 and index 179 reads 180, so index and angle differ by one. The tests
    // therefore set and read the angle by its text.
    auto *angles = child<QComboBox>("_interiourCB");
    QCOMPARE(angles->count(), 180);
    QCOMPARE(angles->itemText(0), QString("1"));
    QCOMPARE(angles->itemText(179), QString("180"));
    QCOMPARE(angles->currentText(), QString("66"));
    QCOMPARE(child<QLineEdit>("_positionEdit")->text(), QString("0"));
    QCOMPARE(child<QLineEdit>("_radiusEdit")->text(), QString("10"));
    QCOMPARE(child<QLabel>("radiusUnitLB")->text(), QString());

    QCOMPARE(child<QPushButton>("_plotSectorFieldBtn")->text(), QString("Plot sector field"));
    QCOMPARE(child<QPushButton>("_plotCircularFieldBtn")->text(), QString("Plot circular field"));
    QCOMPARE(child<QLabel>("label_2")->text(), QString("Position [deg]"));
    QCOMPARE(child<QLabel>("label_3")->text(), QString("Interiour angle [deg]"));
    QCOMPARE(child<QLabel>("label")->text(), QString("Radius"));
    const QString note = child<QLabel>("label_4")->text();
    // The note is compared in two pieces, so markup around them does not matter; the line break
    // between its two lines does.
    QVERIFY(note.contains("Note: "));
    QVERIFY(note.contains("If there are more than one sector field opened parallel the "
                          "maximum of each<br/>can be found with with the keys 1 to (n plots) ."));

    // The form's tab order, from the sector button on.
    const QStringList order = TestSupport::tabStops(child<QPushButton>("_plotSectorFieldBtn"), 5);
    // The walk takes five stops and begins with the button itself, so a widget put into the chain
    // between them shifts the later names and fails here.
    QCOMPARE(order, (QStringList{"_plotSectorFieldBtn", "_positionEdit", "_interiourCB",
                                 "_plotCircularFieldBtn", "_radiusEdit"}));
}

// The values are set before the opening because the dialog takes them over at that point. They
// differ from the defaults 66, 0 and 10, so a field left at its default would show.
void PlotsDialogTest::startsFromMainWindowValues()
{
    // The keys may have moved the values since the last opening.
    window->sectorAngle = 1;
    window->sectorPosition = 359;
    window->circleRadius = 123;
    openDialog();
    QCOMPARE(child<QComboBox>("_interiourCB")->currentText(), QString("1"));
    QCOMPARE(child<QLineEdit>("_positionEdit")->text(), QString("359"));
    QCOMPARE(child<QLineEdit>("_radiusEdit")->text(), QString("123"));
}

void PlotsDialogTest::unitLabel_data()
{
    // The numbers are list rows in the order in which they are selected.
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<QString>("label");

    // Rows: 0 in mm, 1 in µm, 2 never processed.
    QTest::newRow("none") << QList<int>{} << QString();
    // The label follows the order of selection, not the order in the list. The bytes c2 b5 are the
    // micro sign in UTF-8, which fromUtf8 turns into one character.
    QTest::newRow("mm, µm") << QList<int>{0, 1} << QString::fromUtf8("[mm][\xc2\xb5m]");
    QTest::newRow("µm, mm") << QList<int>{1, 0} << QString::fromUtf8("[\xc2\xb5m][mm]");
    // A dataset without a stored unit still gets its brackets, left empty, so the number of pairs
    // matches the selection.
    QTest::newRow("never processed") << QList<int>{2, 0} << QString("[][mm]");
}

void PlotsDialogTest::unitLabel()
{
    QFETCH(QList<int>, selection);
    QFETCH(QString, label);

    // Added in this order so that the datasets get the rows 0, 1 and 2 that the data table counts
    // on.
    addDataset("a.txt", "mm");
    addDataset("b.txt", QString::fromUtf8("\xc2\xb5m"));
    QListWidgetItem *unprocessed = addDataset("c.txt", QString());
    TestSupport::DatasetDriver(window, QString()).select(selection);

    openDialog();
    QCOMPARE(child<QLabel>("radiusUnitLB")->text(), label);
    // Reading the unit leaves the store as it was.
    QVERIFY(!window->lengthUnitHash.contains(unprocessed));
    // The lookup above catches an entry made for the unprocessed item, as QHash's operator[] would
    // make one; the size catches an entry under any other key.
    QCOMPARE(window->lengthUnitHash.size(), 2);
}

void PlotsDialogTest::sectorRequest_data()
{
    QTest::addColumn<QString>("angle");
    QTest::addColumn<QString>("typed");
    // The position expected in the signal and in the main window, which is not the typed one where
    // the range check or the conversion steps in.
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("rangeError");

    QTest::newRow("359") << "66" << "359" << 359 << false;
    QTest::newRow("0, angle 1") << "1" << "0" << 0 << false;
    QTest::newRow("angle 180") << "180" << "45" << 45 << false;
    // 360 and -1 lie one step outside 0 to 359. Both give a message and the position 10.
    QTest::newRow("360") << "66" << "360" << 10 << true;
    QTest::newRow("-1") << "66" << "-1" << 10 << true;
    // Text that is no number counts as 0, which is in range, so no message comes.
    QTest::newRow("empty") << "66" << "" << 0 << false;
    QTest::newRow("no number") << "20" << "north" << 0 << false;
}

void PlotsDialogTest::sectorRequest()
{
    QFETCH(QString, angle);
    QFETCH(QString, typed);
    QFETCH(int, position);
    QFETCH(bool, rangeError);

    CPlotsDlg *dialog = openDialog();
    child<QComboBox>("_interiourCB")->setCurrentText(angle);
    child<QLineEdit>("_positionEdit")->setText(typed);
    QSignalSpy requests(dialog, &CPlotsDlg::selectionDone);
    // What the main window held when it received the request.
    QList<int> stored;
    // Qt calls slots in the order they were connected. This one is added after the opening, so it
    // runs behind the main window's own and sees the values already stored.
    connect(dialog, &CPlotsDlg::selectionDone, this, [this, &stored] {
        stored = {window->sectorAngle, window->sectorPosition};
    });

    const QList<MessageRecord> messages = click("_plotSectorFieldBtn");

    // A range error does not stop the request: for 360 the message comes first, then one signal
    // with position 10.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).at(0).toString(), QString("sectorField"));
    QCOMPARE(requests.at(0).at(1).toInt(), angle.toInt());
    QCOMPARE(requests.at(0).at(2).toInt(), position);
    QCOMPARE(stored, (QList<int>{angle.toInt(), position}));

    // The request goes on to the main window, which finds nothing to plot.
    QStringList expected{"No dataset imported"};
    // The dialog reports the range error before it sends the request, so its message stands ahead
    // of the main window's.
    if (rangeError)
        expected.prepend("Position must be between 0 and 359 degrees.");
    QCOMPARE(messageTexts(messages), expected);
    if (rangeError) {
        // The comparison above returns on any mismatch, so here index 0 exists and is the range
        // message.
        QCOMPARE(messages.at(0).title, QString("Range error"));
        QCOMPARE(messages.at(0).parent, dialog);
        QCOMPARE(child<QLineEdit>("_positionEdit")->text(), QString("10"));
    } else {
        // Only a refused value is rewritten in the field: "north" stays there although 0 was sent.
        QCOMPARE(child<QLineEdit>("_positionEdit")->text(), typed);
    }
    QCOMPARE(window->circleRadius, 10);
    QVERIFY(dialog->isVisible());
}

void PlotsDialogTest::circleRequest_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("radius");
    QTest::addColumn<bool>("rangeError");

    QTest::newRow("1") << "1" << 1 << false;
    QTest::newRow("250") << "250" << 250 << false;
    QTest::newRow("0") << "0" << 10 << true;
    QTest::newRow("-3") << "-3" << 10 << true;
    // Unlike an empty position, an empty radius is refused. So is 2.5, which is not cut to 2 but
    // replaced by 10.
    QTest::newRow("empty") << "" << 10 << true;
    QTest::newRow("2.5") << "2.5" << 10 << true;
}

void PlotsDialogTest::circleRequest()
{
    QFETCH(QString, typed);
    QFETCH(int, radius);
    QFETCH(bool, rangeError);

    CPlotsDlg *dialog = openDialog();
    child<QLineEdit>("_radiusEdit")->setText(typed);
    QSignalSpy requests(dialog, &CPlotsDlg::selectionDone);
    // No row expects 0, so a lambda that never ran cannot pass.
    int stored = 0;
    connect(dialog, &CPlotsDlg::selectionDone, this,
            [this, &stored] { stored = window->circleRadius; });

    const QList<MessageRecord> messages = click("_plotCircularFieldBtn");

    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).at(0).toString(), QString("circularField"));
    QCOMPARE(requests.at(0).at(1).toInt(), radius);
    // Both plot buttons share one signal. The circle puts its radius where the sector puts its
    // angle, and leaves the last argument 0.
    QCOMPARE(requests.at(0).at(2).toInt(), 0);
    QCOMPARE(stored, radius);

    QStringList expected{"No dataset imported"};
    if (rangeError)
        expected.prepend("Radius must be greater 1.");
    QCOMPARE(messageTexts(messages), expected);
    if (rangeError) {
        QCOMPARE(messages.at(0).title, QString("Range error"));
        QCOMPARE(messages.at(0).parent, dialog);
    }
    QCOMPARE(child<QLineEdit>("_radiusEdit")->text(), rangeError ? QString("10") : typed);
    QCOMPARE(window->sectorAngle, 66);
    QCOMPARE(window->sectorPosition, 0);
}

// Closing is the counterpart to Escape in the next test, after which the main window still holds
// the dialog.
void PlotsDialogTest::closeDiscardsAfterCloseEvent()
{
    openDialog();
    TestSupport::verifyCloseDiscardsAfterCloseEvent(window, window->plotsDlg,
                                                    &MainWindow::plotsDialogClosed);
}

void PlotsDialogTest::escapeHidesAndNextOpeningReplaces()
{
    // A QPointer becomes null when its object is destroyed, so the test can ask later whether the
    // first dialog is gone; a plain pointer would dangle.
    QPointer<CPlotsDlg> first = openDialog();
    QVERIFY(QTest::qWaitForWindowActive(first));
    QSignalSpy closed(first.data(), &CPlotsDlg::dialogClosed);
    // Differs from the start value 0, so text carried over into the next dialog would show.
    child<QLineEdit>("_positionEdit")->setText("77");
    QTest::keyClick(first, Qt::Key_Escape);

    QVERIFY(!first->isVisible());
    QCOMPARE(closed.size(), 0);
    QCOMPARE(window->plotsDlg, first.data());

    // The hidden dialog is no place for the launchers' reports.
    new QListWidgetItem("a.txt", window->datasetList);
    const QList<MessageRecord> messages = catchMessages([this] { window->plotSectorFieldData(); });
    // The list now has a dataset that is not selected, hence this text and not the one for an
    // empty list.
    QCOMPARE(messageTexts(messages), QStringList{"No dataset selected"});
    QCOMPARE(messages.at(0).parent, nullptr);

    CPlotsDlg *second = openDialog();
    // The QPointer decides this, not a comparison of addresses, since the new dialog could be
    // given the address of the old one.
    QVERIFY(!first);
    QVERIFY(second);
    QVERIFY(second->isVisible());
    QCOMPARE(window->plotsDlg, second);
    QCOMPARE(child<QLineEdit>("_positionEdit")->text(), QString("0"));
}

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included below
// to be compiled with it.
TANDREVO_TEST_MAIN(PlotsDialogTest)
#include "tst_plotsdialog.moc"
