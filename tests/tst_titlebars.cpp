/*
 * Checks that a set of dialogs carry a close button but no minimise or maximise button, and that a
 * dialog forced into either state returns to normal. One table of cases feeds the data-driven
 * tests, and each data row carries only an index into it, from which a fresh dialog is built. The
 * dialogs share one main window and one plot, which must exist before the first row runs and
 * outlive every dialog. The flags are checked twice, as Qt holds them and as the X server reports
 * them through xprop.
 */
#include "app/mainwindow.h"
#include "options/cplotdlg.h"
#include "plot/canimationcontrol.h"
#include "plot/cdiagramsdlg.h"
#include "plot/clabeldlg.h"
#include "plot/cmarkingdlg.h"
#include "plot/cplot.h"
#include "plot/cplotsdlg.h"
#include "plot/cscalingdlg.h"
#include "statistics/cstatistikdlg.h"
#include "tests/support/plotkinds.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QRegularExpression>

#include <cstdlib>
#include <functional>
#include <memory>

using namespace TestSupport;

namespace {

// The motif hints as Qt's X11 platform writes them.
enum MotifBits {
    // The values belong to three separate words of the property, so equal numbers do not clash: 32
    // means close in the functions word and minimise in the decorations word.
    HintsFunctions = 1,
    FunctionAll = 1,
    FunctionMinimize = 8,
    FunctionMaximize = 16,
    FunctionClose = 32,
    DecorationMinimize = 32,
    DecorationMaximize = 64,
};

// staysOnTop is the expected value, not a setting passed to the dialog. make returns a new dialog
// that the caller owns.
struct DialogCase
{
    const char *name;
    bool staysOnTop;
    std::function<QDialog *(MainWindow *, CPlot *)> make;
};

// Built once on first use and never changed, so an index stored in a data row still names the same
// case when the test runs.
const QList<DialogCase> &dialogCases()
{
    static const QList<DialogCase> cases{
            {"diagram dialog", true, [](MainWindow *w, CPlot *) { return new CDiagramsDlg(w); }},
            {"field plot dialog", true, [](MainWindow *w, CPlot *) { return new CPlotsDlg(w); }},
            {"statistics dialog", true,
             [](MainWindow *w, CPlot *) { return new CStatistikDlg(w); }},
            {"plot options dialog", false,
             [](MainWindow *w, CPlot *) { return new CPlotDlg(w); }},
            {"scaling dialog", false,
             [](MainWindow *, CPlot *p) { return new CScalingDlg(p, true); }},
            {"label dialog", false, [](MainWindow *, CPlot *p) { return new CLabelDlg(p); }},
            {"marking dialog", false, [](MainWindow *, CPlot *p) { return new CMarkingDlg(p); }},
            {"animation control", false,
             [](MainWindow *, CPlot *p) { return new CAnimationControl(p, 3); }},
    };
    return cases;
}

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

class TitleBarsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void closeOnlyFlags_data();
    void closeOnlyFlags();
    void windowManagerOffersCloseOnly_data();
    void windowManagerOffersCloseOnly();
    void minimisedOrMaximisedComesBack_data();
    void minimisedOrMaximisedComesBack();

private:
    std::unique_ptr<QDialog> makeDialog();

    std::unique_ptr<MainWindow> window;
    // Not owned here: it is handed to the main window and must not be used once that is reset.
    CPlot *plot = nullptr;
};

void TitleBarsTest::initTestCase()
{
    // Cleared before the main window is built, so nothing stored earlier can shape it.
    settingsStore().clear();
    window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    plot = new CPlot(window.get());
    setUpPlotKind(*plot, TrajectoryPlot);
    window->addWorkspaceWindow(plot);
}

void TitleBarsTest::cleanupTestCase()
{
    window.reset();
    processDeferredDeletes();
}

// Reads the index column of the current data row, so it works only inside a test whose data
// function adds that column.
std::unique_ptr<QDialog> TitleBarsTest::makeDialog()
{
    QFETCH(int, index);
    return std::unique_ptr<QDialog>(dialogCases().at(index).make(window.get(), plot));
}

void TitleBarsTest::closeOnlyFlags_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < dialogCases().size(); ++i)
        QTest::newRow(dialogCases().at(i).name) << i;
}

// The close-button hint needs the customise hint, or Qt adds the others.
void TitleBarsTest::closeOnlyFlags()
{
    QFETCH(int, index);
    const std::unique_ptr<QDialog> dialog = makeDialog();
    const Qt::WindowFlags flags = dialog->windowFlags();
    // Compared for equality because window types share bits: Qt::Tool (0xb) contains all of
    // Qt::Dialog (0x3), so testing the flag alone would let a tool window pass.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    for (Qt::WindowType hint : {Qt::CustomizeWindowHint, Qt::WindowTitleHint,
                                Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint})
        QVERIFY2(flags.testFlag(hint), qPrintable(QString::number(hint, 16)));
    QVERIFY(!(flags & (Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint)));
    // Checked both ways: a dialog not listed as staying on top fails if it has the hint.
    QCOMPARE(flags.testFlag(Qt::WindowStaysOnTopHint), dialogCases().at(index).staysOnTop);
}

void TitleBarsTest::windowManagerOffersCloseOnly_data()
{
    closeOnlyFlags_data();
}

// What the window manager reads: functions given, close among them, neither
// minimise nor maximise.
void TitleBarsTest::windowManagerOffersCloseOnly()
{
    if (!onX11())
        QSKIP("needs an X server (DISPLAY) and xprop");
    const std::unique_ptr<QDialog> dialog = makeDialog();
    // Set before show, since a change of modality has no effect on a window already visible.
    dialog->setWindowModality(Qt::NonModal);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(dialog->winId()),
                                          QStringLiteral("_MOTIF_WM_HINTS")});
    QVERIFY(xprop.waitForFinished(10000));
    const QString output = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    // The three numbers are the hints, functions and decorations words. With "= 0x3, 0x26, 0x1a",
    // functions is 32 + 4 + 2, so close is offered without minimise (8) or maximise (16), and
    // decorations is 16 + 8 + 2, without 32 or 64. If the property is absent nothing matches, and
    // the failure shows xprop's output.
    const QRegularExpressionMatch match = QRegularExpression(
            QStringLiteral("= (0x[0-9a-f]+), (0x[0-9a-f]+), (0x[0-9a-f]+)")).match(output);
    QVERIFY2(match.hasMatch(), qPrintable(output));
    const uint hints = match.captured(1).toUInt(nullptr, 16);
    const uint functions = match.captured(2).toUInt(nullptr, 16);
    const uint decorations = match.captured(3).toUInt(nullptr, 16);
    // Without this bit a window manager ignores the functions word, and the checks on it would
    // prove nothing.
    QVERIFY2(hints & HintsFunctions, qPrintable(output));
    // FunctionAll must be clear because it inverts the word: the other bits then name functions
    // taken away.
    QVERIFY2(!(functions & (FunctionAll | FunctionMinimize | FunctionMaximize)), qPrintable(output));
    QVERIFY2(functions & FunctionClose, qPrintable(output));
    QVERIFY2(!(decorations & (DecorationMinimize | DecorationMaximize)), qPrintable(output));
    dialog->hide();
}

void TitleBarsTest::minimisedOrMaximisedComesBack_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("state");
    for (int i = 0; i < dialogCases().size(); ++i) {
        QTest::newRow(qPrintable(QStringLiteral("%1, minimised").arg(dialogCases().at(i).name)))
                << i << int(Qt::WindowMinimized);
        QTest::newRow(qPrintable(QStringLiteral("%1, maximised").arg(dialogCases().at(i).name)))
                << i << int(Qt::WindowMaximized);
    }
}

// Some window managers (openbox) offer minimise and maximise whatever the
// hints say: a close-only dialog put in such a state is put back, so it
// never takes the program out of reach or fills the screen.
void TitleBarsTest::minimisedOrMaximisedComesBack()
{
    QFETCH(int, state);
    const std::unique_ptr<QDialog> dialog = makeDialog();
    dialog->setWindowModality(Qt::NonModal);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Taken once the window is exposed and before the state changes, as the size to return to.
    const QSize size = dialog->size();

    dialog->setWindowState(Qt::WindowState(state));
    // Polled, because the state may be put back only after further window events. The active bit
    // is masked out since it depends on focus.
    QTRY_COMPARE(dialog->windowState() & ~Qt::WindowActive, Qt::WindowStates(Qt::WindowNoState));
    QVERIFY(dialog->isVisible());
    QTRY_COMPARE(dialog->size(), size);
    dialog->hide();
}

// Under a reachable X server this test talks to it, so xprop can read what
// Qt told the window manager; elsewhere it runs offscreen like the others.
int main(int argc, char *argv[])
{
    // DISPLAY may name a server that is gone, so xprop is run as a probe; success shows that both
    // it and the server are usable. This must precede QApplication, which picks its platform when
    // constructed.
    if (!qEnvironmentVariableIsEmpty("DISPLAY")
        && std::system("xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1") == 0)
        qputenv("QT_QPA_PLATFORM", "xcb");
    Q_INIT_RESOURCE(resources);
    QApplication app(argc, argv);
    TestSupport::settingsStore();
    // Declared after the application, so it is destroyed first and no widget it still holds
    // outlives QApplication.
    TitleBarsTest tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_titlebars.moc"
