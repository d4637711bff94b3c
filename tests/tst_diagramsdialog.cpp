/*
 * Drives the diagrams dialog through its real widgets and checks the form, the selectionDone
 * signal it sends and the message boxes that follow. The fixture makes a new main window before a
 * test and discards it afterwards. A test has to call openDialog before it uses child or click,
 * because both find their widgets through window->diagramsDlg. The requests test runs from a table
 * that pairs one typed text with the request, message and field text it must lead to. The last
 * three tests cover the ways the dialog goes away: its own close, Escape with a second opening,
 * and the closing of the main window.
 */
#include "app/mainwindow.h"
#include "plot/cdiagramsdlg.h"
#include "tests/support/datasetdriver.h"
#include "tests/support/dialoglifecycle.h"
#include "tests/support/mainwindowdialogs.h"
#include "tests/support/testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocumentFragment>
#include <QToolBar>

using TestSupport::MessageRecord;
using TestSupport::catchMessages;
using TestSupport::messageTexts;

class DiagramsDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formAndStartValues();
    void unseenGroupsStayUnseen();
    void tabOrder();
    void requests_data();
    void requests();
    void requestsCarryTheTableBox();
    void closeDiscardsAfterCloseEvent();
    void escapeHidesAndNextOpeningReplaces();
    void closingTheMainWindowDiscardsIt();

private:
    // Opens the dialog through the "Diagrams" button.
    CDiagramsDlg *openDialog();
    // Looks the widget up in whatever dialog the window holds at the moment of the call. After a
    // dialog has been replaced, the same name therefore finds the widget of the new one, which the
    // Escape test relies on.
    template<typename T> T *child(const char *name)
    {
        return TestSupport::dialogChild<T>(window->diagramsDlg, name);
    }
    // Clicks a dialog button and returns its messages; the dialog stays.
    QList<MessageRecord> click(const char *button);
    // What a request sent: its five arguments as texts.
    static QStringList arguments(const QList<QVariant> &request);

    MainWindow *window = nullptr;
};

// Qt Test calls this before each test function and before each data row, so no typed text or open
// dialog carries over from one row to the next. If the check in it fails, the test itself is not
// run.
void DiagramsDialogTest::init()
{
    window = TestSupport::showFreshMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void DiagramsDialogTest::cleanup()
{
    TestSupport::discardMainWindow(window);
}

CDiagramsDlg *DiagramsDialogTest::openDialog()
{
    // The click goes to the tool button that the toolbar made for the action, so a missing or
    // disabled button fails the test, which triggering the action directly would not show for a
    // missing one.
    QTest::mouseClick(window->fileToolBar->widgetForAction(window->diagramAct), Qt::LeftButton);
    return window->diagramsDlg;
}

QList<MessageRecord> DiagramsDialogTest::click(const char *button)
{
    return TestSupport::clickKeepingDialog<CDiagramsDlg>(child<QPushButton>(button));
}

// Turns the mixed argument types into texts so that one QStringList in the table can describe a
// whole request. The bool becomes "true" or "false", and a number takes the form QVariant gives
// it, so 1e-9 has to be expected as "1e-09".
QStringList DiagramsDialogTest::arguments(const QList<QVariant> &request)
{
    QStringList texts;
    for (const QVariant &argument : request)
        texts << argument.toString();
    return texts;
}

void DiagramsDialogTest::formAndStartValues()
{
    CDiagramsDlg *dialog = openDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->parentWidget(), window);
    QCOMPARE(dialog->objectName(), QString("DiagramDlgForm"));
    QCOMPARE(dialog->windowTitle(), QString("Diagrams"));
    // 344 x 367 is the least size; the dialog grows to fit the platform's fonts.
    QCOMPARE(dialog->size().expandedTo(QSize(344, 367)), dialog->size());
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    const Qt::WindowFlags flags = dialog->windowFlags();
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    // The mask holds three bits and the result is non-zero if one of them is set, so this single
    // check rules out all three buttons.
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                       | Qt::WindowContextHelpButtonHint)));

    auto *ranges = child<QComboBox>("_rangeCombo1");
    QStringList items;
    for (int i = 0; i < ranges->count(); ++i)
        items << ranges->itemText(i);
    // The entries are the 18 divisors of 180, so a full circle of 360 degrees splits into a whole
    // number of parts for each of them; 180 gives 2 parts and 1 gives 360.
    QCOMPARE(items, (QStringList{"1", "2", "3", "4", "5", "6", "9", "10", "12", "15", "18",
                                 "20", "30", "36", "45", "60", "90", "180"}));
    // Counted from 0, entry 7 is "10", since 7 and 8 are not in the list. A new entry placed
    // before it would shift this index.
    QCOMPARE(ranges->currentIndex(), 7);
    QVERIFY(!ranges->isEditable());
    QCOMPARE(child<QLineEdit>("_intEdit1")->text(), QString("66"));
    QCOMPARE(child<QLineEdit>("_angleEdit2")->text(), QString("0"));
    QCOMPARE(child<QLineEdit>("_rangeEdit3")->text(), QString());
    auto *table = child<QCheckBox>("_dataCBox");
    QCOMPARE(table->text(), QString("Show data table"));
    QCOMPARE(table->checkState(), Qt::Unchecked);

    const QList<QPair<const char *, QString>> buttons{
            {"_histoButton", "Plot histogram"},
            {"_roseButton", "Plot \"Rose diagram\""},
            {"_circularButton", "Circular plot"},
            {"_densityButton", "Density plot"},
            {"_velocityButton", "Velocity plot"}};
    for (const auto &button : buttons)
        QCOMPARE(child<QPushButton>(button.first)->text(), button.second);
    // "Plot", a blank and the 12 characters of the name between two quotes make 4 + 1 + 14 = 19,
    // so the quotes are part of the caption.
    QCOMPARE(child<QPushButton>("_roseButton")->text().size(), 19);

    // Bold rich-text captions, each in its group.
    const QList<QPair<const char *, QString>> labels{
            {"label", "Interiour angle [deg]"},
            {"label_3", "Range interval[deg]"},
            {"label_2", "Angle position[deg]"},
            {"label_5", "Range interval[v]"}};
    for (const auto &label : labels) {
        // The label holds HTML. The wording is compared after the markup has been stripped, while
        // weight and size can be found only in the raw text.
        const QString html = child<QLabel>(label.first)->text();
        QCOMPARE(QTextDocumentFragment::fromHtml(html).toPlainText(), label.second);
        QVERIFY(html.contains("font-weight:600"));
        QVERIFY(html.contains("font-size:8pt"));
    }
    QCOMPARE(child<QLabel>("label")->parentWidget()->objectName(), QString("groupBox"));
    QCOMPARE(child<QLabel>("label_2")->parentWidget()->objectName(), QString("groupBox_2"));
    QCOMPARE(child<QLabel>("label_5")->parentWidget()->objectName(), QString("groupBox_4"));
    QCOMPARE(table->parentWidget()->objectName(), QString("groupBox_6"));
    QCOMPARE(child<QGroupBox>("groupBox_6")->title(), QString());
}

void DiagramsDialogTest::unseenGroupsStayUnseen()
{
    openDialog();
    for (const char *name : {"groupBox_3", "groupBox_5"}) {
        auto *group = child<QGroupBox>(name);
        QCOMPARE(group->size(), QSize(321, 61));
        // A child's geometry is given in its parent's coordinates, so it can be compared with the
        // parent's own rect directly. No overlap means that the parent clips the group away
        // completely.
        QVERIFY(!group->parentWidget()->rect().intersects(group->geometry()));
        QVERIFY(group->visibleRegion().isEmpty());
    }
    QCOMPARE(child<QGroupBox>("groupBox_3")->parentWidget()->objectName(), QString("groupBox_2"));
    QCOMPARE(child<QGroupBox>("groupBox_5")->parentWidget()->objectName(), QString("groupBox_4"));
    for (const char *name : {"pushButton_5", "pushButton_6"})
        QCOMPARE(child<QPushButton>(name)->text(), QString("Density plot"));
    for (const char *name : {"label_4", "label_6"})
        QCOMPARE(child<QLabel>(name)->text(), QString("Range interval[deg]"));

    // Nothing is connected to them.
    QSignalSpy requests(window->diagramsDlg, &CDiagramsDlg::selectionDone);
    // QAbstractButton::click needs no mouse position, so it can press a button that lies outside
    // the area a user could hit.
    const QList<MessageRecord> messages = catchMessages([this] {
        child<QPushButton>("pushButton_5")->click();
        child<QPushButton>("pushButton_6")->click();
    });
    QVERIFY(messages.isEmpty());
    QCOMPARE(requests.size(), 0);
}

void DiagramsDialogTest::tabOrder()
{
    openDialog();
    // The walk counts the starting button as its first stop. The expected order includes
    // pushButton_5 and pushButton_6, so taking them out of the form would change the tab order as
    // well.
    const QStringList order = TestSupport::tabStops(child<QPushButton>("_histoButton"), 14);
    QCOMPARE(order, (QStringList{"_histoButton", "_intEdit1", "_roseButton", "_rangeCombo1",
                                 "_circularButton", "_densityButton", "_angleEdit2",
                                 "_velocityButton", "_rangeEdit3", "pushButton_5", "_dataCBox",
                                 "lineEdit_4", "pushButton_6", "lineEdit_6"}));
}

void DiagramsDialogTest::requests_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QStringList>("request");   // empty: none sent
    QTest::addColumn<QString>("rangeError");    // empty: no box
    QTest::addColumn<QString>("editAfter");

    const QString angleError("Interiour angle must be between 1 and 260 degrees. Setting "
                             "default value");
    const QString positionError("Only values from 0 to 359. Setting default value");
    // Builds the expected request: the kind, three values and the state of the table box, which
    // these rows leave unchecked. Values a kind does not use are expected as 0: histogram sends
    // 260, 10, 0, while density sends 359, 0, 0 and velocity 0, 0, 0.25.
    auto sent = [](const char *key, const char *p1, const char *p2, const char *p3) {
        return QStringList{key, p1, p2, p3, "false"};
    };

    // The first two rows sit on the limits, 260 and 1, and both are accepted without a message.
    QTest::newRow("histogram 260") << "_histoButton" << "_intEdit1" << "260" << "10"
                                   << sent("histogram", "260", "10", "0") << "" << "260";
    QTest::newRow("rose 1") << "_roseButton" << "_intEdit1" << "1" << "180"
                            << sent("rose", "1", "180", "0") << "" << "1";
    QTest::newRow("circular 66") << "_circularButton" << "_intEdit1" << "66" << "1"
                                 << sent("circular", "66", "1", "0") << "" << "66";
    // An angle outside 1 to 260, or one that is no whole number, does not stop the request. The
    // user is told, the field goes back to 66, and the request leaves with 66: typing 261 for the
    // rose sends 66, 45, 0.
    QTest::newRow("histogram 0") << "_histoButton" << "_intEdit1" << "0" << "10"
                                 << sent("histogram", "66", "10", "0") << angleError << "66";
    QTest::newRow("rose 261") << "_roseButton" << "_intEdit1" << "261" << "45"
                              << sent("rose", "66", "45", "0") << angleError << "66";
    QTest::newRow("circular -5") << "_circularButton" << "_intEdit1" << "-5" << "10"
                                 << sent("circular", "66", "10", "0") << angleError << "66";
    QTest::newRow("angle no integer") << "_histoButton" << "_intEdit1" << "12.5" << "30"
                                      << sent("histogram", "66", "30", "0") << angleError
                                      << "66";
    QTest::newRow("angle empty") << "_roseButton" << "_intEdit1" << "" << "10"
                                 << sent("rose", "66", "10", "0") << angleError << "66";

    QTest::newRow("position 359") << "_densityButton" << "_angleEdit2" << "359" << "10"
                                  << sent("density", "359", "0", "0") << "" << "359";
    QTest::newRow("position 0") << "_densityButton" << "_angleEdit2" << "0" << "10"
                                << sent("density", "0", "0", "0") << "" << "0";
    // One past the upper limit of 359: the position falls back to 0 in the field and in the
    // request, after a message.
    QTest::newRow("position 360") << "_densityButton" << "_angleEdit2" << "360" << "10"
                                  << sent("density", "0", "0", "0") << positionError << "0";
    QTest::newRow("position -1") << "_densityButton" << "_angleEdit2" << "-1" << "10"
                                 << sent("density", "0", "0", "0") << positionError << "0";
    // Text that is no number goes out as 0. That value lies within 0 to 359, so no message comes
    // and the field keeps "north". For the angle 0 is out of range, which is why unreadable text
    // does raise a message there.
    QTest::newRow("position no integer")
            << "_densityButton" << "_angleEdit2" << "north" << "10"
            << sent("density", "0", "0", "0") << "" << "north";

    QTest::newRow("width 0.25") << "_velocityButton" << "_rangeEdit3" << "0.25" << "10"
                                << sent("velocity", "0", "0", "0.25") << "" << "0.25";
    // The field keeps "1e-9" as typed, while the number sent is written back with a two-digit
    // exponent.
    QTest::newRow("width 1e-9") << "_velocityButton" << "_rangeEdit3" << "1e-9" << "10"
                                << sent("velocity", "0", "0", "1e-09") << "" << "1e-9";
    // Refused: the box reads "Range error" too, and the field keeps its text.
    for (const char *typed : {"", "0", "-1", "fast", "inf", "nan"})
        QTest::addRow("width '%s'", typed) << "_velocityButton" << "_rangeEdit3" << typed
                                           << "10" << QStringList() << "Range error" << typed;
}

void DiagramsDialogTest::requests()
{
    QFETCH(QString, button);
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, range);
    QFETCH(QStringList, request);
    QFETCH(QString, rangeError);
    QFETCH(QString, editAfter);

    CDiagramsDlg *dialog = openDialog();
    child<QLineEdit>(qPrintable(edit))->setText(typed);
    // The combo box is not editable, so setCurrentText selects the entry with this text and does
    // nothing if there is none. A range used in the table must therefore be one of the 18 entries.
    child<QComboBox>("_rangeCombo1")->setCurrentText(range);
    QSignalSpy requests(dialog, &CDiagramsDlg::selectionDone);

    const QList<MessageRecord> messages = click(qPrintable(button));

    QCOMPARE(requests.size(), request.isEmpty() ? 0 : 1);
    if (!request.isEmpty())
        QCOMPARE(arguments(requests.at(0)), request);
    // A request goes on to the main window, which finds nothing to draw.
    QStringList expected;
    // The dialog checks its input before it sends, so the range message comes first. "rose 261"
    // expects the angle message and then "No dataset imported"; a refused width expects "Range
    // error" alone, as nothing reaches the main window.
    if (!rangeError.isEmpty())
        expected << rangeError;
    if (!request.isEmpty())
        expected << "No dataset imported";
    QCOMPARE(messageTexts(messages), expected);
    if (!rangeError.isEmpty()) {
        QCOMPARE(messages.at(0).title, QString("Range error"));
        QCOMPARE(messages.at(0).parent, dialog);
    }
    QCOMPARE(child<QLineEdit>(qPrintable(edit))->text(), editAfter);
    QVERIFY(dialog->isVisible());
}

void DiagramsDialogTest::requestsCarryTheTableBox()
{
    CDiagramsDlg *dialog = openDialog();
    // The width field starts empty, and an empty width is refused. Without this text the velocity
    // button would send nothing and the count below would be 5.
    child<QLineEdit>("_rangeEdit3")->setText("2");
    QTest::mouseClick(child<QCheckBox>("_dataCBox"), Qt::LeftButton);
    QSignalSpy requests(dialog, &CDiagramsDlg::selectionDone);
    for (const char *button : {"_histoButton", "_histoButton", "_roseButton", "_circularButton",
                               "_densityButton", "_velocityButton"})
        click(button);
    QCOMPARE(requests.size(), 6);
    for (const QList<QVariant> &request : requests)
        QCOMPARE(request.at(4).toBool(), true);
    // Two presses, two identical requests.
    QCOMPARE(requests.at(0), requests.at(1));
}

void DiagramsDialogTest::closeDiscardsAfterCloseEvent()
{
    openDialog();
    TestSupport::verifyCloseDiscardsAfterCloseEvent(window, window->diagramsDlg,
                                                    &MainWindow::digramsDialogClosed);
}

void DiagramsDialogTest::escapeHidesAndNextOpeningReplaces()
{
    // A QPointer turns null when its object is deleted, so the test can tell later whether the
    // first dialog still exists.
    QPointer<CDiagramsDlg> first = openDialog();
    QVERIFY(QTest::qWaitForWindowActive(first));
    QSignalSpy closed(first.data(), &CDiagramsDlg::dialogClosed);
    // None of the three texts is a start value, so the start values found at the end can only come
    // from a new dialog.
    child<QLineEdit>("_intEdit1")->setText("100");
    child<QLineEdit>("_angleEdit2")->setText("200");
    child<QLineEdit>("_rangeEdit3")->setText("0.5");
    QTest::keyClick(first, Qt::Key_Escape);

    QVERIFY(!first->isVisible());
    QCOMPARE(closed.size(), 0);
    QCOMPARE(window->diagramsDlg, first.data());

    // The hidden dialog is no place for the diagrams' reports.
    new QListWidgetItem("a.txt", window->datasetList);
    // The list now has an entry but no selection, so the answer is "No dataset selected" and not
    // the "No dataset imported" of an empty list. The function is called directly because a hidden
    // dialog cannot be clicked.
    const QList<MessageRecord> messages =
            catchMessages([this] { window->diagramSelected("rose", 66, 10, 0, false); });
    QCOMPARE(messageTexts(messages), QStringList{"No dataset selected"});
    QCOMPARE(messages.at(0).parent, nullptr);

    // Escape left the window holding the hidden dialog. Opening again must delete that one and
    // build another; merely showing the old one would bring back 100, 200 and 0.5.
    CDiagramsDlg *second = openDialog();
    QVERIFY(!first);
    QVERIFY(second);
    QVERIFY(second->isVisible());
    QCOMPARE(window->diagramsDlg, second);
    QCOMPARE(child<QLineEdit>("_intEdit1")->text(), QString("66"));
    QCOMPARE(child<QLineEdit>("_angleEdit2")->text(), QString("0"));
    QCOMPARE(child<QLineEdit>("_rangeEdit3")->text(), QString());
}

void DiagramsDialogTest::closingTheMainWindowDiscardsIt()
{
    QPointer<CDiagramsDlg> dialog = openDialog();
    QVERIFY(window->close());
    // The window drops its pointer during the close, while the dialog itself may live on until the
    // deferred deletes have run.
    QVERIFY(!window->diagramsDlg);
    TestSupport::processDeferredDeletes();
    QVERIFY(!dialog);
}

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included after
// it or the test will not link.
TANDREVO_TEST_MAIN(DiagramsDialogTest)
#include "tst_diagramsdialog.moc"
