/*
 * Tests a plot's scaling, label and marking dialogs from both ends: what a dialog shows of the
 * plot, and what the plot holds after Apply. One main window serves the whole run. openPlot adds a
 * plot of a given kind to its workspace, openDialog calls the matching slot and returns the dialog
 * the plot then holds, and cleanup closes the subwindows between tests. Checks common to the three
 * dialogs take the dialog from their data rows and work on a plain QDialog, finding widgets by
 * object name. The remaining tests deal with the fields of one dialog, mostly by simulated typing
 * and clicks.
 */
#include "app/mainwindow.h"
#include "plot/clabeldlg.h"
#include "plot/cmarkingdlg.h"
#include "plot/cplot.h"
#include "plot/cscalingdlg.h"
#include "tests/support/plotkinds.h"
#include "tests/support/contextmenu.h"
#include "tests/support/testsupport.h"
#include "tests/support/typing.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>

#include <memory>

using namespace TestSupport;

namespace {

// The values also serve as indexes into the dialogNames arrays of the data functions, so their
// order must stay scaling, label, marking. They travel through the test tables as int.
enum DialogKind { Scaling, Labels, Marking };

// Finds a widget at any depth by name and type, so a widget of the right name but another type
// counts as missing too. Callers use the result without checking it; the warning then names the
// widget before the null pointer is used.
template <typename T>
T *child(QWidget *dialog, const char *name)
{
    T *widget = dialog->findChild<T *>(QLatin1String(name));
    if (!widget)
        qWarning("no widget %s", name);
    return widget;
}

void click(QWidget *dialog, const char *button)
{
    QTest::mouseClick(child<QPushButton>(dialog, button), Qt::LeftButton);
}

// Picks a marking mode from the combo box with the keyboard, so the combo
// reports it as the user's choice.
void chooseMode(QComboBox *combo, int mode)
{
    // The keys have to reach the combo box itself, because a key press that moves to another entry
    // is reported as the user's choice, unlike setCurrentIndex.
    combo->setFocus();
    // Going to the end first makes sure that Home moves the selection even if the first entry was
    // already chosen. Otherwise picking mode 0 there would change nothing and report nothing.
    QTest::keyClick(combo, Qt::Key_End);
    QTest::keyClick(combo, Qt::Key_Home);
    // The mode is the entry's index: mode 2 takes two steps from entry 0. The entries on the way
    // are chosen for a moment too, so the dialog has to cope with a series of changes.
    for (int i = 0; i < mode; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
}

// The colour row counts as shown when it would be visible with the dialog.
bool colourRowShown(QWidget *dialog)
{
    return child<QWidget>(dialog, "markingWidget")->isVisibleTo(dialog);
}

// Answers every lookup with the context it was made in, so a caption shows
// where it was translated; empty texts stay empty.
class ContextTranslator : public QTranslator
{
public:
    // A QTranslator without a loaded file counts as empty, and installTranslator then returns
    // false. Without this override the check on the installation would fail.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *,
                      int) const override
    {
        // A null result makes Qt fall back to the source text, which is empty here, so the caption
        // stays empty and does not become a context followed by a bar. A caption with text gives,
        // for example, "LabelDialog|Apply".
        if (!sourceText || !*sourceText)
            return QString();
        return QString::fromLatin1(context) + QLatin1Char('|') + QString::fromUtf8(sourceText);
    }
};

// The caption of a named widget of a dialog, or its title for no name;
// "name:i" is item i of a combo box.
QString caption(QWidget *dialog, const QString &name)
{
    if (name.isEmpty())
        return dialog->windowTitle();
    // "MarkingCombo:5" splits into the widget name and entry 5. Without a colon the second part is
    // missing and reads as 0, so a bare combo name gives its first entry.
    const QStringList parts = name.split(QLatin1Char(':'));
    QWidget *widget = dialog->findChild<QWidget *>(parts.at(0));
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->itemText(parts.value(1).toInt());
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    // QAbstractButton covers both the push buttons and the check box, so one branch serves
    // "applyButton" as well as "allCB".
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    if (auto *box = qobject_cast<QGroupBox *>(widget))
        return box->title();
    qWarning("no captioned widget %s", qPrintable(name));
    return QString();
}

} // namespace

class EditDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void menuOpensDialogs_data();
    void menuOpensDialogs();
    void applyToAllCaption_data();
    void applyToAllCaption();
    void captionsAreTranslated_data();
    void captionsAreTranslated();
    void closing_data();
    void closing();
    void olderDialogGoesByItself();
    void scopeSent_data();
    void scopeSent();

    void scalingFields_data();
    void scalingFields();
    void scalingApply_data();
    void scalingApply();
    void scalingDiagramKeepsAxes();
    void scalingShowsResizedWindow();

    void labelFields();
    void labelApplyTakesTextsAsTyped();

    void markingNewPlot();
    void markingModes_data();
    void markingModes();
    void markingApply_data();
    void markingApply();
    void markingColours();
    void markingUnshownDialogReadsColours();

private:
    CPlot *openPlot(int kind);
    QDialog *openDialog(CPlot *plot, int dialog);
    QDialog *heldDialog(CPlot *plot, int dialog);

    // Shared by the tests from initTestCase to cleanupTestCase, so whatever a test leaves in the
    // workspace would still be there for the next one.
    std::unique_ptr<MainWindow> window;
};

void EditDialogsTest::initTestCase()
{
    window = std::make_unique<MainWindow>();
    window->resize(1400, 1000);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

// Runs after each test and data row, also after one that failed and returned early with its dialog
// still open. Objects released with deleteLater go only when such events are handled, so they are
// handled here and not in the middle of the next test.
void EditDialogsTest::cleanup()
{
    window->workspace->closeAllSubWindows();
    processDeferredDeletes();
}

void EditDialogsTest::cleanupTestCase()
{
    window.reset();
}

// The plot is given its kind before it goes into the workspace. From then on it sits in a
// subwindow, and the test must not delete it; the pointer is good until the subwindow is closed.
CPlot *EditDialogsTest::openPlot(int kind)
{
    auto *plot = new CPlot(window.get());
    setUpPlotKind(*plot, kind);
    window->addWorkspaceWindow(plot);
    return plot;
}

// The result is read from the plot and not from the slot, so it is the dialog the plot holds after
// the call. Calling this twice opens two dialogs; the first is not reused.
QDialog *EditDialogsTest::openDialog(CPlot *plot, int dialog)
{
    if (dialog == Scaling)
        plot->showScaleOptionsSlot();
    else if (dialog == Labels)
        plot->showLabelOptionsSlot();
    else
        plot->showMarkingOptionsSlot();
    return heldDialog(plot, dialog);
}

// Null means that the plot holds no such dialog, either because none was opened yet or because the
// last one was closed. Values other than Scaling and Labels are taken as Marking.
QDialog *EditDialogsTest::heldDialog(CPlot *plot, int dialog)
{
    if (dialog == Scaling)
        return plot->scalingDialog;
    if (dialog == Labels)
        return plot->labelDialog;
    return plot->markingDialog;
}

void EditDialogsTest::menuOpensDialogs_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("dialog");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    // The columns are declared as int, and Qt Test checks the type of what is put into them at run
    // time, so the enum values have to be cast.
    QTest::newRow("scale plot") << int(TrajectoryPlot) << "Scale plot" << int(Scaling)
                                << "Dialog" << QSize(431, 155);
    QTest::newRow("scale diagram") << int(BarDiagram) << "Scale plot" << int(Scaling)
                                   << "Dialog" << QSize(431, 155);
    // The blank at the end of "Label " belongs to the title; the comparison is exact.
    QTest::newRow("label field") << int(SectorField) << "Label plot" << int(Labels) << "Label "
                                 << QSize(458, 179);
    QTest::newRow("label diagram") << int(RoseDiagram) << "Label plot" << int(Labels)
                                   << "Label " << QSize(458, 179);
    QTest::newRow("mark field") << int(CircularField) << "Set marking" << int(Marking)
                                << "Marking" << QSize(478, 153);
}

// The context menu makes the dialog, holds it and shows it window-modal,
// parented to the plot, with a title bar and close box only.
void EditDialogsTest::menuOpensDialogs()
{
    QFETCH(int, kind);
    QFETCH(QString, entry);
    QFETCH(int, dialog);
    QFETCH(QString, title);
    QFETCH(QSize, size);

    CPlot *plot = openPlot(kind);
    // Nothing is held before the menu entry is chosen, so the dialog found afterwards must have
    // come from that entry.
    QVERIFY(!heldDialog(plot, dialog));
    QVERIFY(chooseFromContextMenu(plot, entry));
    QDialog *opened = heldDialog(plot, dialog);
    QVERIFY(opened);
    QTRY_VERIFY(opened->isVisible());
    QCOMPARE(opened->parentWidget(), plot);
    QCOMPARE(opened->windowModality(), Qt::WindowModal);
    QCOMPARE(opened->windowTitle(), title);
    // The form's size is the least one; it grows to fit the platform's fonts.
    QCOMPARE(opened->size().expandedTo(size), opened->size());
    const Qt::WindowFlags flags = opened->windowFlags();
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                       | Qt::WindowContextHelpButtonHint)));
    // The plot discards the dialog itself once it has been closed. With this attribute set, Qt
    // would delete it as well, and the plot would not control when.
    QVERIFY(!opened->testAttribute(Qt::WA_DeleteOnClose));
    // The form gives the button a fixed US English locale, so the check holds whatever the
    // system's locale is.
    QCOMPARE(child<QPushButton>(opened, "cancelButton")->locale(),
             QLocale(QLocale::English, QLocale::UnitedStates));

    if (dialog == Scaling) {
        // Axis fields only for trajectory plots and fields.
        const bool axes = kind <= SectorField;
        for (const char *name : {"xMinEdit", "xMaxEdit", "xStepsEdit", "yMinEdit", "yMaxEdit",
                                 "yStepsEdit"})
            QCOMPARE(child<QLineEdit>(opened, name)->isEnabled(), axes);
        QVERIFY(child<QLineEdit>(opened, "xSizeEdit")->isEnabled());
        QVERIFY(child<QLineEdit>(opened, "ySizeEdit")->isEnabled());
    }
    opened->close();
}

void EditDialogsTest::applyToAllCaption_data()
{
    QTest::addColumn<int>("dialog");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    const QString plots = QStringLiteral("Apply to all open plots");
    const QString diagrams = QStringLiteral("Apply to all open diagrams");
    const char *dialogNames[] = {"scaling", "label", "marking"};
    for (int dialog : {Scaling, Labels, Marking}) {
        // Relies on the kinds being consecutive, with trajectory plots and fields up to
        // SectorField and diagrams after it. A kind inserted on the wrong side of SectorField
        // would be given the wrong caption here.
        for (int kind = TrajectoryPlot; kind <= DensityDiagram; ++kind) {
            QTest::addRow("%s on %s", dialogNames[dialog], qPrintable(plotKindName(kind)))
                << dialog << kind << (kind > SectorField ? diagrams : plots);
        }
    }
}

void EditDialogsTest::applyToAllCaption()
{
    QFETCH(int, dialog);
    QFETCH(int, kind);
    // This variable hides the helper function of the same name within the test, so the box is read
    // through its own text().
    QFETCH(QString, caption);

    CPlot *plot = openPlot(kind);
    QDialog *opened = openDialog(plot, dialog);
    QVERIFY(opened);
    auto *box = child<QCheckBox>(opened, "allCB");
    QCOMPARE(box->text(), caption);
    QVERIFY(!box->isChecked());
    opened->close();
}

void EditDialogsTest::captionsAreTranslated_data()
{
    QTest::addColumn<int>("dialog");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("shown");

    QTest::newRow("scaling title") << int(Scaling) << "" << "ScalingDialog|Dialog";
    QTest::newRow("scaling label") << int(Scaling) << "Label1_19" << "ScalingDialog|Plot size";
    QTest::newRow("scaling close") << int(Scaling) << "cancelButton" << "ScalingDialog|Close";
    QTest::newRow("scaling box") << int(Scaling) << "allCB"
                                 << "LabelDialog|Apply to all open plots";
    // An empty caption has no context to show, so the expected text is empty.
    QTest::newRow("scaling group") << int(Scaling) << "groupBox_2" << "";
    QTest::newRow("label title") << int(Labels) << "" << "LabelDialog|Label ";
    QTest::newRow("label plot title") << int(Labels) << "Label1_21" << "LabelDialog|Plot title ";
    QTest::newRow("label x axis") << int(Labels) << "Label1_25" << "LabelDialog|x axis title";
    QTest::newRow("label y axis") << int(Labels) << "Label1_32" << "LabelDialog|y axis title";
    QTest::newRow("label apply") << int(Labels) << "applyButton" << "LabelDialog|Apply";
    QTest::newRow("label close") << int(Labels) << "cancelButton" << "LabelDialog|Close";
    QTest::newRow("label box") << int(Labels) << "allCB" << "LabelDialog|Apply to all open plots";
    QTest::newRow("label group") << int(Labels) << "groupBox_4" << "";
    QTest::newRow("marking title") << int(Marking) << "" << "MarkingDialog|Marking";
    QTest::newRow("marking item") << int(Marking) << "MarkingCombo:5"
                                  << "MarkingDialog|Mark faster/slower";
    QTest::newRow("marking colour") << int(Marking) << "Label1_3"
                                    << "MarkingDialog|Marking color";
    QTest::newRow("marking box") << int(Marking) << "allCB"
                                 << "LabelDialog|Apply to all open plots";
    QTest::newRow("marking unit") << int(Marking) << "unitLB" << "";
}

// Each form translates its captions in its own context; the apply-to-all
// box takes the label dialog's in all three.
void EditDialogsTest::captionsAreTranslated()
{
    QFETCH(int, dialog);
    QFETCH(QString, widget);
    QFETCH(QString, shown);

    // The translator is needed only while the dialog is built, since the captions are stored as
    // finished texts. It is removed before the check on the dialog, so a failure there does not
    // leave it installed for longer than needed.
    ContextTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    CPlot *plot = openPlot(TrajectoryPlot);
    QDialog *opened = openDialog(plot, dialog);
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(opened);
    // The text is taken first and compared after the close, because a failed comparison returns at
    // once and would leave the dialog open.
    const QString text = caption(opened, widget);
    opened->close();
    QCOMPARE(text, shown);
}

void EditDialogsTest::closing_data()
{
    QTest::addColumn<int>("dialog");
    QTest::addColumn<QString>("how");
    const char *dialogNames[] = {"scaling", "label", "marking"};
    for (int dialog : {Scaling, Labels, Marking}) {
        for (const char *how : {"Close", "close box", "Escape"})
            QTest::addRow("%s, %s", dialogNames[dialog], how) << dialog << QString::fromLatin1(how);
    }
}

// Every way out tells the plot: it lets go of the dialog at once and
// discards it only after the close has finished. Escape included, which a
// plain dialog would merely hide.
void EditDialogsTest::closing()
{
    QFETCH(int, dialog);
    QFETCH(QString, how);

    CPlot *plot = openPlot(TrajectoryPlot);
    // The test must see both that the dialog outlives its close and that it is deleted later. A
    // plain pointer would dangle after the second step, while this one turns null.
    QPointer<QDialog> opened = openDialog(plot, dialog);
    QVERIFY(opened);
    QVERIFY(QTest::qWaitForWindowExposed(opened));

    if (how == QLatin1String("Close")) {
        click(opened, "cancelButton");
    } else if (how == QLatin1String("close box")) {
        opened->close();
    } else {
        // Escape goes to the widget with the focus, as it would from a keyboard, and reaches the
        // dialog only if that widget passes it on. Without a focus widget it goes to the dialog
        // directly.
        QWidget *focus = opened->focusWidget() ? opened->focusWidget() : opened.data();
        QTest::keyClick(focus, Qt::Key_Escape);
    }

    // The order of these checks matters: the plot has let go, the object still exists but is
    // hidden, and it is gone only once the deferred deletes have run. A dialog deleted inside its
    // own close would be destroyed while its functions were still running.
    QVERIFY(!heldDialog(plot, dialog));
    QVERIFY(opened);
    QVERIFY(!opened->isVisible());
    processDeferredDeletes();
    QVERIFY(!opened);

    // The plot takes input again and a new dialog can be opened.
    QVERIFY(!QApplication::activeModalWidget());
    QDialog *again = openDialog(plot, dialog);
    QVERIFY(again);
    again->close();
    processDeferredDeletes();
    QVERIFY(!heldDialog(plot, dialog));
}

// A dialog the plot no longer holds, because a newer one took its place,
// must not take the newer one with it when it closes.
void EditDialogsTest::olderDialogGoesByItself()
{
    CPlot *plot = openPlot(TrajectoryPlot);
    QPointer<QDialog> older = openDialog(plot, Labels);
    QPointer<QDialog> newer = openDialog(plot, Labels);
    // Opening a second time leaves the first dialog alive, so for a while two exist and the plot
    // knows only the newer one.
    QVERIFY(older && newer && older != newer);
    older->close();
    processDeferredDeletes();
    QVERIFY(!older);
    QVERIFY(newer);
    QCOMPARE(plot->labelDialog, newer.data());
    QVERIFY(newer->isVisible());
    newer->close();
    processDeferredDeletes();
    QVERIFY(!newer);
    QVERIFY(!plot->labelDialog);
}

void EditDialogsTest::scopeSent_data()
{
    QTest::addColumn<int>("dialog");
    QTest::addColumn<bool>("all");
    QTest::addColumn<int>("scope");
    // With the box unchecked the three dialogs send the same scope. Checked, each has a value of
    // its own, so the receiver can tell which settings to copy to the other plots.
    QTest::newRow("scaling, this plot") << int(Scaling) << false << int(ThisPlotOnly);
    QTest::newRow("scaling, all") << int(Scaling) << true << int(ScalingToAll);
    QTest::newRow("labels, this plot") << int(Labels) << false << int(ThisPlotOnly);
    QTest::newRow("labels, all") << int(Labels) << true << int(LabelsToAll);
    QTest::newRow("marking, this plot") << int(Marking) << false << int(ThisPlotOnly);
    QTest::newRow("marking, all") << int(Marking) << true << int(MarkingToAll);
}

// Each Apply asks for one redraw, with the scope the box chose, and the
// dialog stays open.
void EditDialogsTest::scopeSent()
{
    QFETCH(int, dialog);
    QFETCH(bool, all);
    QFETCH(int, scope);

    CPlot *plot = openPlot(TrajectoryPlot);
    QDialog *opened = openDialog(plot, dialog);
    QVERIFY(opened);
    // The variable is a plain QDialog, which has no replot signal, so the spy has to find it by
    // name at run time. Renaming the signal or changing its parameter would still compile and then
    // fail on the count below.
    QSignalSpy spy(opened, SIGNAL(replot(int)));
    if (all)
        QTest::mouseClick(child<QCheckBox>(opened, "allCB"), Qt::LeftButton);
    click(opened, "applyButton");
    // The second click shows that Apply neither closes the dialog nor resets the box: with "all"
    // chosen, both signals carry the same scope.
    click(opened, "applyButton");
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(0).at(0).toInt(), scope);
    QCOMPARE(spy.at(1).at(0).toInt(), scope);
    QVERIFY(opened->isVisible());
    QCOMPARE(heldDialog(plot, dialog), opened);
    opened->close();
}

// The steps are shown with six significant digits, switching to exponents for large and small
// numbers. So 0.1234567 is rounded to 0.123457, 2000000 has seven digits before the point and
// becomes 2e+06, and 0.00001 becomes 1e-05.
void EditDialogsTest::scalingFields_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("shown");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("six digits") << 0.1234567 << "0.123457";
    QTest::newRow("two million") << 2e6 << "2e+06";
    QTest::newRow("small") << 0.00001 << "1e-05";
}

void EditDialogsTest::scalingFields()
{
    QFETCH(double, step);
    QFETCH(QString, shown);

    CPlot *plot = openPlot(TrajectoryPlot);
    plot->xMin = -120;
    plot->xMax = 75;
    // The lower limit lies above the upper one on purpose: the dialog shows the limits as the plot
    // holds them and does not sort them.
    plot->yMin = 3;
    plot->yMax = -9;
    plot->xStep = step;
    plot->yStep = step;
    QDialog *opened = openDialog(plot, Scaling);
    QVERIFY(opened);
    QCOMPARE(child<QLineEdit>(opened, "xMinEdit")->text(), QStringLiteral("-120"));
    QCOMPARE(child<QLineEdit>(opened, "xMaxEdit")->text(), QStringLiteral("75"));
    QCOMPARE(child<QLineEdit>(opened, "yMinEdit")->text(), QStringLiteral("3"));
    QCOMPARE(child<QLineEdit>(opened, "yMaxEdit")->text(), QStringLiteral("-9"));
    QCOMPARE(child<QLineEdit>(opened, "xStepsEdit")->text(), shown);
    QCOMPARE(child<QLineEdit>(opened, "yStepsEdit")->text(), shown);
    QCOMPARE(child<QLineEdit>(opened, "xSizeEdit")->text(), QStringLiteral("500"));
    QCOMPARE(child<QLineEdit>(opened, "ySizeEdit")->text(), QStringLiteral("500"));
    opened->close();
}

void EditDialogsTest::scalingApply_data()
{
    // The eight edits in the order xMin, xMax, xStep, yMin, yMax, yStep,
    // width, height, and what the plot holds afterwards.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QList<int>>("ranges");
    QTest::addColumn<double>("xStep");
    QTest::addColumn<double>("yStep");
    QTest::addColumn<QSize>("size");

    QTest::newRow("as typed")
        << QStringList{"-50", "60", "10", "-20", "30", "2.5", "800", "600"}
        << QList<int>{-50, 60, -20, 30} << 10.0 << 2.5 << QSize(800, 600);
    // If one side is no positive whole number, both go back to 500: a width of 800 with a height
    // of 0 gives 500 x 500 and not 800 x 500. The ranges and steps of the same Apply are still
    // taken.
    QTest::newRow("height 0") << QStringList{"-50", "60", "10", "-20", "30", "2.5", "800", "0"}
                              << QList<int>{-50, 60, -20, 30} << 10.0 << 2.5 << QSize(500, 500);
    QTest::newRow("height empty")
        << QStringList{"-50", "60", "10", "-20", "30", "2.5", "800", ""}
        << QList<int>{-50, 60, -20, 30} << 10.0 << 2.5 << QSize(500, 500);
    QTest::newRow("height -1") << QStringList{"-50", "60", "10", "-20", "30", "2.5", "800", "-1"}
                               << QList<int>{-50, 60, -20, 30} << 10.0 << 2.5
                               << QSize(500, 500);
    QTest::newRow("height text")
        << QStringList{"-50", "60", "10", "-20", "30", "2.5", "800", "tall"}
        << QList<int>{-50, 60, -20, 30} << 10.0 << 2.5 << QSize(500, 500);
    QTest::newRow("width 0") << QStringList{"-50", "60", "10", "-20", "30", "2.5", "0", "600"}
                             << QList<int>{-50, 60, -20, 30} << 10.0 << 2.5 << QSize(500, 500);
    QTest::newRow("width text") << QStringList{"-50", "60", "10", "-20", "30", "2.5", "8x", "600"}
                                << QList<int>{-50, 60, -20, 30} << 10.0 << 2.5
                                << QSize(500, 500);
    // Limits are read as whole numbers, so "12.5", "abc" and "7e1" become 0 while "30" is kept.
    // Steps are read as floating-point numbers, and there "1e1" counts as 10.
    QTest::newRow("not whole numbers read as 0")
        << QStringList{"12.5", "abc", "10", "7e1", "30", "2.5", "640", "480"}
        << QList<int>{0, 0, 0, 30} << 10.0 << 2.5 << QSize(640, 480);
    // Limits in reverse order and an empty range from 5 to 5 are stored as typed.
    QTest::newRow("min above max")
        << QStringList{"100", "-100", "0", "5", "5", "0", "640", "480"}
        << QList<int>{100, -100, 5, 5} << 0.0 << 0.0 << QSize(640, 480);
    QTest::newRow("unreadable steps are automatic")
        << QStringList{"-50", "60", "", "-20", "30", "step", "640", "480"}
        << QList<int>{-50, 60, -20, 30} << 0.0 << 0.0 << QSize(640, 480);
    // These read as numbers but would break the drawing of the axes.
    QTest::newRow("steps that are no finite number")
        << QStringList{"-50", "60", "nan", "-20", "30", "-inf", "640", "480"}
        << QList<int>{-50, 60, -20, 30} << 0.0 << 0.0 << QSize(640, 480);
    // The steps are judged one by one: the infinite x step turns into 0, which means automatic,
    // and the y step of 1 stays.
    QTest::newRow("infinite x step")
        << QStringList{"-50", "60", "inf", "-20", "30", "1", "640", "480"}
        << QList<int>{-50, 60, -20, 30} << 0.0 << 1.0 << QSize(640, 480);
    // A negative step is finite and is stored with its sign; only steps that are unreadable or not
    // finite fall back to 0.
    QTest::newRow("negative step") << QStringList{"-50", "60", "-5", "-20", "30", "1e1", "640", "480"}
                                   << QList<int>{-50, 60, -20, 30} << -5.0 << 10.0
                                   << QSize(640, 480);
    // Larger plots could not be drawn: their pictures cannot be made.
    QTest::newRow("larger than a plot can be")
        << QStringList{"-50", "60", "10", "-20", "30", "2.5", "100000", "100000"}
        << QList<int>{-50, 60, -20, 30} << 10.0 << 2.5 << QSize(8192, 8192);
    // Each side is limited to 8192 by itself, so the height of 600 survives. That differs from an
    // unusable side, which resets both.
    QTest::newRow("wider than a plot can be")
        << QStringList{"-50", "60", "10", "-20", "30", "2.5", "16777216", "600"}
        << QList<int>{-50, 60, -20, 30} << 10.0 << 2.5 << QSize(8192, 600);
    QTest::newRow("as large as a plot can be")
        << QStringList{"-50", "60", "10", "-20", "30", "2.5", "8192", "1"}
        << QList<int>{-50, 60, -20, 30} << 10.0 << 2.5 << QSize(8192, 1);
}

// Apply writes what was typed; the plot then has exactly the size asked
// for inside its workspace frame.
void EditDialogsTest::scalingApply()
{
    QFETCH(QStringList, typed);
    QFETCH(QList<int>, ranges);
    QFETCH(double, xStep);
    QFETCH(double, yStep);
    QFETCH(QSize, size);

    // A field, because its axis edits are enabled; on a diagram they are disabled and could not be
    // typed into.
    CPlot *plot = openPlot(SectorField);
    QDialog *opened = openDialog(plot, Scaling);
    QVERIFY(opened);
    // Must follow the order of the typed texts in the table, in which each axis has its step after
    // its limits.
    const char *names[] = {"xMinEdit", "xMaxEdit", "xStepsEdit", "yMinEdit",
                           "yMaxEdit", "yStepsEdit", "xSizeEdit",  "ySizeEdit"};
    for (int i = 0; i < 8; ++i)
        typeInto(child<QLineEdit>(opened, names[i]), typed.at(i));
    click(opened, "applyButton");

    // The list of ranges leaves out the steps, so index 2 is yMin although it was typed into the
    // fourth edit.
    QCOMPARE(plot->xMin, ranges.at(0));
    QCOMPARE(plot->xMax, ranges.at(1));
    QCOMPARE(plot->yMin, ranges.at(2));
    QCOMPARE(plot->yMax, ranges.at(3));
    QCOMPARE(plot->xStep, xStep);
    QCOMPARE(plot->yStep, yStep);
    // The stored size and the real size of the widget are checked separately, since Apply has to
    // change both. The frame around the plot is not counted.
    QCOMPARE(QSize(plot->plotWidth, plot->plotHeight), size);
    QCOMPARE(plot->size(), size);
    // The dialog keeps what was typed.
    QCOMPARE(child<QLineEdit>(opened, "ySizeEdit")->text(), typed.at(7));
    opened->close();
}

// On a diagram only the size can be edited; Apply leaves its axes as they
// were, the steps passing through the six-digit format.
void EditDialogsTest::scalingDiagramKeepsAxes()
{
    CPlot *diagram = openPlot(BarDiagram);
    diagram->xStep = 0.1234567;
    diagram->yStep = 4;
    // Copied before the dialog opens, so the comparison also covers changes made by opening it.
    const QList<int> ranges{diagram->xMin, diagram->xMax, diagram->yMin, diagram->yMax};
    QDialog *opened = openDialog(diagram, Scaling);
    QVERIFY(opened);
    typeInto(child<QLineEdit>(opened, "xSizeEdit"), QStringLiteral("700"));
    typeInto(child<QLineEdit>(opened, "ySizeEdit"), QStringLiteral("450"));
    click(opened, "applyButton");

    QCOMPARE((QList<int>{diagram->xMin, diagram->xMax, diagram->yMin, diagram->yMax}), ranges);
    // QCOMPARE allows doubles only a tiny relative difference, far less than the gap between
    // 0.1234567 and 0.123457. The check therefore proves that the step went through the text field
    // and back.
    QCOMPARE(diagram->xStep, 0.123457);
    QCOMPARE(diagram->yStep, 4.0);
    QCOMPARE(diagram->size(), QSize(700, 450));
    opened->close();
}

// The size fields show the window as the user left it, and Apply keeps it.
void EditDialogsTest::scalingShowsResizedWindow()
{
    CPlot *plot = openPlot(TrajectoryPlot);
    // Once a plot has been added to the workspace, its parent is the subwindow frame, and it is
    // the frame that a user resizes.
    QMdiSubWindow *frame = qobject_cast<QMdiSubWindow *>(plot->parentWidget());
    QVERIFY(frame);
    // The frame's borders keep their width, so the plot changes by the same amount: 500 + 61 = 561
    // and 500 - 37 = 463.
    frame->resize(frame->size() + QSize(61, -37));
    QTRY_COMPARE(plot->size(), QSize(561, 463));
    // Resizing the window does not touch the stored width. The dialog must therefore take its
    // numbers from the widget, and the stored size catches up only with Apply.
    QCOMPARE(plot->plotWidth, 500);

    QDialog *opened = openDialog(plot, Scaling);
    QVERIFY(opened);
    QCOMPARE(child<QLineEdit>(opened, "xSizeEdit")->text(), QStringLiteral("561"));
    QCOMPARE(child<QLineEdit>(opened, "ySizeEdit")->text(), QStringLiteral("463"));
    click(opened, "applyButton");
    QCOMPARE(QSize(plot->plotWidth, plot->plotHeight), QSize(561, 463));
    QCOMPARE(plot->size(), QSize(561, 463));
    opened->close();
}

void EditDialogsTest::labelFields()
{
    CPlot *plot = openPlot(TrajectoryPlot);
    QDialog *opened = openDialog(plot, Labels);
    QVERIFY(opened);
    QCOMPARE(child<QLineEdit>(opened, "xaxisTitleEdit")->text(), QStringLiteral("x axis [mm]"));
    QCOMPARE(child<QLineEdit>(opened, "yaxisTitleEdit")->text(), QStringLiteral("y axis [mm]"));
    QCOMPARE(child<QLineEdit>(opened, "plotTitleEdit")->text(), QString());
    QCOMPARE(child<QLabel>(opened, "Label1_21")->text(), QStringLiteral("Plot title "));
    QCOMPARE(child<QLabel>(opened, "Label1_25")->text(), QStringLiteral("x axis title"));
    QCOMPARE(child<QLabel>(opened, "Label1_32")->text(), QStringLiteral("y axis title"));
    for (const char *name : {"plotTitleEdit", "xaxisTitleEdit", "yaxisTitleEdit"})
        QVERIFY(child<QLineEdit>(opened, name)->isEnabled());
    opened->close();
    // The first dialog is gone before the plot's texts change, so what the second one shows can
    // come only from the plot.
    processDeferredDeletes();

    // A new dialog starts from what the plot holds then.
    plot->plotTitle = QStringLiteral("Cells");
    plot->xAxisTitle = QStringLiteral("across");
    opened = openDialog(plot, Labels);
    QCOMPARE(child<QLineEdit>(opened, "plotTitleEdit")->text(), QStringLiteral("Cells"));
    QCOMPARE(child<QLineEdit>(opened, "xaxisTitleEdit")->text(), QStringLiteral("across"));
    opened->close();
}

void EditDialogsTest::labelApplyTakesTextsAsTyped()
{
    CPlot *plot = openPlot(CircularField);
    QDialog *opened = openDialog(plot, Labels);
    QVERIFY(opened);
    // The blanks at both ends must survive, as titles are taken without trimming.
    typeInto(child<QLineEdit>(opened, "plotTitleEdit"), QStringLiteral("  Run 3 "));
    typeInto(child<QLineEdit>(opened, "xaxisTitleEdit"), QStringLiteral("x [µm]"));
    typeInto(child<QLineEdit>(opened, "yaxisTitleEdit"), QString());
    click(opened, "applyButton");
    QCOMPARE(plot->plotTitle, QStringLiteral("  Run 3 "));
    QCOMPARE(plot->xAxisTitle, QStringLiteral("x [µm]"));
    QCOMPARE(plot->yAxisTitle, QString());
    // The stored text and the title the plot widget shows are two separate things; Apply has to
    // update both.
    QCOMPARE(plot->title().text(), QStringLiteral("  Run 3 "));

    // The y axis title was already cleared by the first Apply, so emptying the other two leaves
    // the plot without titles. An empty text is a valid value and does not bring back a default.
    for (const char *name : {"plotTitleEdit", "xaxisTitleEdit"})
        typeInto(child<QLineEdit>(opened, name), QString());
    click(opened, "applyButton");
    QVERIFY(plot->plotTitle.isEmpty() && plot->xAxisTitle.isEmpty()
            && plot->yAxisTitle.isEmpty());
    opened->close();
}

void EditDialogsTest::markingNewPlot()
{
    CPlot *plot = openPlot(TrajectoryPlot);
    QDialog *opened = openDialog(plot, Marking);
    QVERIFY(opened);
    auto *dialog = qobject_cast<CMarkingDlg *>(opened);
    QVERIFY(dialog);
    auto *combo = child<QComboBox>(opened, "MarkingCombo");
    // The index of an entry is the marking mode itself, as the tests for modes and Apply show.
    // Reordering the entries without the enum would make the dialog set the wrong mode.
    const QStringList items{"No marking",           "Mark up/down",
                            "Mark left/right",      "Mark more/less accumulated",
                            "Mark more/less euclid", "Mark faster/slower",
                            "Mark directness"};
    QCOMPARE(combo->count(), items.size());
    for (int i = 0; i < items.size(); ++i)
        QCOMPARE(combo->itemText(i), items.at(i));
    QCOMPARE(combo->currentIndex(), int(NoMarking));
    QCOMPARE(child<QLineEdit>(opened, "MarkingEdit")->text(), QStringLiteral("0"));
    QVERIFY(!child<QLineEdit>(opened, "MarkingEdit")->isEnabled());
    QCOMPARE(child<QLabel>(opened, "unitLB")->text(), QString());
    QVERIFY(!colourRowShown(opened));
    auto *color1 = child<QPushButton>(opened, "color1Button");
    auto *color2 = child<QPushButton>(opened, "color2Button");
    QVERIFY(!color1->isEnabled() && !color2->isEnabled());
    // The colour is checked in two ways: as the style sheet text on the button and as the value
    // the dialog reads back from it, which is what Apply uses.
    QCOMPARE(color1->styleSheet(), QStringLiteral("background-color:#000000"));
    QCOMPARE(color2->styleSheet(), QStringLiteral("background-color:#ff0000"));
    QCOMPARE(dialog->getWidgetBackgroundColor(color1), QColor(Qt::black));
    QCOMPARE(dialog->getWidgetBackgroundColor(color2), QColor(Qt::red));
    QCOMPARE(child<QLabel>(opened, "Label1_3")->text(), QStringLiteral("Marking color"));
    opened->close();
}

void EditDialogsTest::markingModes_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("editEnabled");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("rowShown");
    // The threshold edit is enabled for accumulated, euclid, faster/slower and directness, and the
    // colour row is shown for every mode but "No marking". The starting modes differ so that
    // leftovers would be noticed: going from faster/slower to directness has to clear "[mm/min]".
    QTest::newRow("none to faster/slower")
        << int(NoMarking) << int(MarkFasterSlower) << true << "[mm/min]" << true;
    QTest::newRow("faster/slower to directness")
        << int(MarkFasterSlower) << int(MarkDirectness) << true << "" << true;
    QTest::newRow("directness to up/down")
        << int(MarkDirectness) << int(MarkUpDown) << false << "" << true;
    QTest::newRow("up/down to none") << int(MarkUpDown) << int(NoMarking) << false << "" << false;
    QTest::newRow("left/right to accumulated")
        << int(MarkLeftRight) << int(MarkAccumulated) << true << "[mm]" << true;
    QTest::newRow("accumulated to euclid")
        << int(MarkAccumulated) << int(MarkEuclid) << true << "[mm]" << true;
    QTest::newRow("euclid to left/right")
        << int(MarkEuclid) << int(MarkLeftRight) << false << "" << true;
}

// The widgets follow the user's choice of mode; the plot does not change
// until Apply.
void EditDialogsTest::markingModes()
{
    QFETCH(int, start);
    QFETCH(int, chosen);
    QFETCH(bool, editEnabled);
    QFETCH(QString, unit);
    QFETCH(bool, rowShown);

    CPlot *plot = openPlot(TrajectoryPlot);
    // Set before the dialog opens, because the dialog takes its starting mode from the plot at
    // that point.
    plot->markingMode = MarkingMode(start);
    QDialog *opened = openDialog(plot, Marking);
    QVERIFY(opened);
    auto *combo = child<QComboBox>(opened, "MarkingCombo");
    auto *edit = child<QLineEdit>(opened, "MarkingEdit");
    auto *unitLabel = child<QLabel>(opened, "unitLB");
    QCOMPARE(combo->currentIndex(), start);

    chooseMode(combo, chosen);
    QCOMPARE(combo->currentIndex(), chosen);
    QCOMPARE(edit->isEnabled(), editEnabled);
    QCOMPARE(unitLabel->text(), unit);
    QCOMPARE(colourRowShown(opened), rowShown);
    QCOMPARE(child<QPushButton>(opened, "color1Button")->isEnabled(), rowShown);
    QCOMPARE(child<QPushButton>(opened, "color2Button")->isEnabled(), rowShown);
    QCOMPARE(int(plot->markingMode), start);

    // Setting the index from code is no choice of the user's.
    combo->setCurrentIndex(chosen == NoMarking ? MarkFasterSlower : NoMarking);
    // The combo box now shows another mode while the edit and the unit still belong to the one the
    // user chose. Code that sets the index itself must update these widgets too.
    QCOMPARE(edit->isEnabled(), editEnabled);
    QCOMPARE(unitLabel->text(), unit);
    opened->close();
}

void EditDialogsTest::markingApply_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("threshold");
    QTest::addColumn<double>("stored");
    QTest::newRow("left/right, text in the disabled edit")
        << int(MarkLeftRight) << "many" << 0.0;
    QTest::newRow("faster/slower") << int(MarkFasterSlower) << "2.5" << 2.5;
    QTest::newRow("directness, negative") << int(MarkDirectness) << "-0.75" << -0.75;
    // The whole text has to be a number: "12 mm" is stored as 0 and not as 12.
    QTest::newRow("euclid, not a number") << int(MarkEuclid) << "12 mm" << 0.0;
}

void EditDialogsTest::markingApply()
{
    QFETCH(int, mode);
    QFETCH(QString, threshold);
    QFETCH(double, stored);

    CPlot *plot = openPlot(SectorField);
    QDialog *opened = openDialog(plot, Marking);
    QVERIFY(opened);
    auto *combo = child<QComboBox>(opened, "MarkingCombo");
    auto *edit = child<QLineEdit>(opened, "MarkingEdit");
    // Type while the edit takes input, then choose the mode.
    chooseMode(combo, MarkDirectness);
    typeInto(edit, threshold);
    // Changing the mode may disable the edit but does not clear it. For left/right the text "many"
    // stays in the disabled edit, and Apply still reads it.
    chooseMode(combo, mode);
    click(opened, "applyButton");

    QCOMPARE(int(plot->markingMode), mode);
    QCOMPARE(plot->markingThreshold, stored);
    // The colours were not touched in the dialog, so Apply has to hand back the ones it started
    // with.
    QCOMPARE(plot->markingColor1, QColor(Qt::black));
    QCOMPARE(plot->markingColor2, QColor(Qt::red));
    // The dialog stays as it was.
    QCOMPARE(combo->currentIndex(), mode);
    QCOMPARE(edit->text(), threshold);
    opened->close();
}

// A colour chosen on a button waits there until Apply; a cancelled colour
// dialog changes nothing; "Close" drops what was not applied.
void EditDialogsTest::markingColours()
{
    CPlot *plot = openPlot(TrajectoryPlot);
    // With a marking mode set, the colour buttons are enabled from the start and can be clicked
    // without choosing a mode first.
    plot->markingMode = MarkUpDown;
    plot->markingThreshold = 0.1234567;
    QDialog *opened = openDialog(plot, Marking);
    QVERIFY(opened);
    auto *dialog = qobject_cast<CMarkingDlg *>(opened);
    auto *color1 = child<QPushButton>(opened, "color1Button");
    auto *color2 = child<QPushButton>(opened, "color2Button");
    QCOMPARE(child<QLineEdit>(opened, "MarkingEdit")->text(), QStringLiteral("0.123457"));

    QColor initial;
    ModalCatcher catcher;
    // The click on a colour button does not return until the colour dialog is finished, so the
    // handler must be in place beforehand and answers from inside that click.
    catcher.handler = [&](QWidget *modal) {
        auto *colours = qobject_cast<QColorDialog *>(modal);
        if (!colours)
            return true; // the marking dialog itself stays
        // Kept for a check after the click: QCOMPARE returns without a value when it fails, which
        // is not possible in a function that returns bool.
        initial = colours->currentColor();
        colours->setCurrentColor(QColor(10, 200, 30));
        colours->accept();
        return true;
    };
    QTest::mouseClick(color1, Qt::LeftButton);
    QCOMPARE(initial, QColor(Qt::black));
    // The style sheet holds the colour in hexadecimal: 10 is 0a, 200 is c8 and 30 is 1e.
    QCOMPARE(color1->styleSheet(), QStringLiteral("background-color:#0ac81e"));
    QCOMPARE(dialog->getWidgetBackgroundColor(color1), QColor(10, 200, 30));
    QCOMPARE(plot->markingColor1, QColor(Qt::black));

    catcher.handler = [&](QWidget *modal) {
        auto *colours = qobject_cast<QColorDialog *>(modal);
        if (!colours)
            return true;
        initial = colours->currentColor();
        // The colour is changed before the dialog is cancelled. A button that took the current
        // colour in spite of the cancel would turn to #010203 and fail the check below.
        colours->setCurrentColor(QColor(1, 2, 3));
        colours->reject();
        return true;
    };
    QTest::mouseClick(color2, Qt::LeftButton);
    QCOMPARE(initial, QColor(Qt::red));
    QCOMPARE(color2->styleSheet(), QStringLiteral("background-color:#ff0000"));
    // Makes sure that the colour dialogs really came up and were handled. It is a lower bound
    // because the marking dialog is modal too and can reach the handler as well.
    QVERIFY(catcher.records.size() >= 2);

    click(opened, "applyButton");
    QCOMPARE(plot->markingColor1, QColor(10, 200, 30));
    QCOMPARE(plot->markingColor2, QColor(Qt::red));
    // The threshold went back as it was shown, rounded to six digits.
    QCOMPARE(plot->markingThreshold, 0.123457);

    // A colour chosen but not applied is gone with the dialog.
    catcher.handler = [&](QWidget *modal) {
        auto *colours = qobject_cast<QColorDialog *>(modal);
        if (!colours)
            return true;
        colours->setCurrentColor(QColor(Qt::blue));
        colours->accept();
        return true;
    };
    QTest::mouseClick(color2, Qt::LeftButton);
    // The button already shows blue, so the red found in the plot after the close proves that the
    // pending colour was dropped and not that it was never set.
    QCOMPARE(dialog->getWidgetBackgroundColor(color2), QColor(Qt::blue));
    click(opened, "cancelButton");
    processDeferredDeletes();
    QCOMPARE(plot->markingColor2, QColor(Qt::red));
    QVERIFY(!catcher.watchdogFired);

    catcher.handler = [](QWidget *) { return true; };
    opened = openDialog(plot, Marking);
    QVERIFY(opened);
    // The first dialog has been deleted with its widgets, so dialog, color1 and color2 point to
    // nothing valid. The cast and the button lookups have to be made again.
    dialog = qobject_cast<CMarkingDlg *>(opened);
    QCOMPARE(dialog->getWidgetBackgroundColor(child<QPushButton>(opened, "color1Button")),
             QColor(10, 200, 30));
    QCOMPARE(dialog->getWidgetBackgroundColor(child<QPushButton>(opened, "color2Button")),
             QColor(Qt::red));
    opened->close();
}

// The pending colours are read from the buttons' palettes; they must come
// out right also before the dialog was ever shown, and from the hidden
// colour row of "No marking".
void EditDialogsTest::markingUnshownDialogReadsColours()
{
    CPlot *plot = openPlot(TrajectoryPlot);
    plot->markingColor1 = QColor(0, 0, 255);
    plot->markingColor2 = QColor(0, 128, 0);
    plot->markingThreshold = 7;
    // Built directly and not through the plot's slot, so it is never shown. Being a local object
    // it is destroyed at the end of the test, before cleanup removes the plot it was made for.
    CMarkingDlg dialog(plot);
    auto *color1 = child<QPushButton>(&dialog, "color1Button");
    // A style sheet reaches a widget's palette when the widget is polished, which normally happens
    // when it is first shown. Reading the right colour here means that the dialog cannot rely on
    // having been shown.
    QCOMPARE(dialog.getWidgetBackgroundColor(color1), QColor(0, 0, 255));

    // Still unshown and already polished: a new colour shows at once.
    dialog.setWidgetBackgroundColor(color1, QColor(200, 100, 50));
    QCOMPARE(dialog.getWidgetBackgroundColor(color1), QColor(200, 100, 50));
    // An invalid colour is ignored, and the button keeps the last one: 200, 100, 50 is c8, 64, 32
    // in hexadecimal.
    dialog.setWidgetBackgroundColor(color1, QColor());
    QCOMPARE(color1->styleSheet(), QStringLiteral("background-color:#c86432"));

    // Applies without a click, as the dialog is not on screen. The colours go to the plot even
    // though "No marking" hides their row, and the threshold of 7 comes back unchanged through its
    // text field.
    dialog.applySelection();
    QCOMPARE(plot->markingMode, NoMarking);
    QCOMPARE(plot->markingThreshold, 7.0);
    QCOMPARE(plot->markingColor1, QColor(200, 100, 50));
    QCOMPARE(plot->markingColor2, QColor(0, 128, 0));
}

TANDREVO_TEST_MAIN(EditDialogsTest)
#include "tst_editdialogs.moc"
