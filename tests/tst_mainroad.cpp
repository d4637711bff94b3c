#include "app/mainwindow.h"
#include "plot/cplot.h"
#include "plot/cplotsdlg.h"
#include "tests/support/datasetdriver.h"
#include "tests/support/testsupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>

#include <qwt_plot_marker.h>
#include <qwt_text.h>

using TestSupport::DatasetDriver;
using TestSupport::catchMessages;
using TestSupport::messageTexts;
using TestSupport::settingsStore;
using TestSupport::trackFile;

// The main road through the real widgets: import a file, set it up, plot
// it, open a sector field from the dialog and steer it by keys.
class MainRoadTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { settingsStore().clear(); }
    void importPlotAndSteerSectorField();

private:
    static QString info(const CPlot *plot)
    {
        return plot->infoMarker ? plot->infoMarker->label().text() : QString();
    }
    static QString sectorInfo(int inside, int position, int angle)
    {
        return QString::asprintf("Number of tracks: 0005, Counts inside: %4.4d, "
                                 "Counts outside: %4.4d\nPosition[deg]: %3.3d, "
                                 "Interiour angle[deg]: %3.3d",
                                 inside, 5 - inside, position, angle);
    }
};

void MainRoadTest::importPlotAndSteerSectorField()
{
    QTemporaryDir dir;
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    DatasetDriver driver(&window, dir.path());

    // Pixels, y pointing down: the tracks end at (30, 0), (28, 3), (0, 40),
    // (1, 35) and (-20, -20) once processed.
    driver.writeFile("cells.txt", trackFile({{{100, 100}, {115, 101}, {130, 100}},
                                             {{100, 100}, {128, 97}},
                                             {{100, 100}, {100, 80}, {100, 60}},
                                             {{100, 100}, {101, 65}},
                                             {{100, 100}, {90, 110}, {80, 120}}}));
    QVERIFY(messageTexts(driver.importFiles({"cells.txt"})).isEmpty());
    QListWidget *list = window.datasetList;
    QCOMPARE(list->count(), 1);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    QVERIFY(list->item(0)->isSelected());
    QVERIFY(messageTexts(driver.apply()).isEmpty());
    QCOMPARE(list->item(0)->foreground().color(), QColor(Qt::green));

    // "Plot data": one trajectory plot.
    QTest::mouseClick(window.fileToolBar->widgetForAction(window.plotAct), Qt::LeftButton);
    QList<QWidget *> windows = TestSupport::workspaceWindows(window);
    QCOMPARE(windows.size(), 1);
    auto *trajectory = qobject_cast<CPlot *>(windows.at(0));
    QVERIFY(trajectory);
    QCOMPARE(trajectory->plotKind, TrajectoryPlot);
    QCOMPARE(trajectory->windowTitle(), QString("cells.txt"));
    QCOMPARE(trajectory->trackCount, 5);

    // "Sector plots": the dialog, then a sector of 66 degrees at 10.
    QTest::mouseClick(window.fileToolBar->widgetForAction(window.plotSectorAct), Qt::LeftButton);
    CPlotsDlg *dialog = window.plotsDlg;
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QCOMPARE(dialog->findChild<QComboBox *>("_interiourCB")->currentText(), QString("66"));
    auto *position = dialog->findChild<QLineEdit *>("_positionEdit");
    position->selectAll();
    QTest::keyClicks(position, "10");
    const auto messages = catchMessages(
            [dialog] {
                QTest::mouseClick(dialog->findChild<QPushButton *>("_plotSectorFieldBtn"),
                                  Qt::LeftButton);
            },
            [](QWidget *widget) { return qobject_cast<CPlotsDlg *>(widget); });
    QVERIFY(messageTexts(messages).isEmpty());

    windows = TestSupport::workspaceWindows(window);
    QCOMPARE(windows.size(), 2);
    auto *sector = qobject_cast<CPlot *>(windows.at(1));
    QVERIFY(sector);
    QCOMPARE(sector->plotKind, SectorField);
    QCOMPARE(info(sector), sectorInfo(2, 10, 66));
    QCOMPARE(window.fieldPlots.size(), 1);

    // Closed through its title bar; the dialog goes once its close is over.
    QPointer<CPlotsDlg> closing = dialog;
    QVERIFY(dialog->close());
    QVERIFY(!window.plotsDlg);
    TestSupport::processDeferredDeletes();
    QVERIFY(!closing);
    // The window system hands the activation back to the main window.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Steered from the keyboard after a click into the sector field.
    QTest::mouseClick(sector->canvas(), Qt::LeftButton);
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus == sector->parentWidget() || sector->isAncestorOf(focus));
    QTest::keyClick(focus, Qt::Key_Left);
    QCOMPARE(info(sector), sectorInfo(2, 11, 66));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(info(sector), sectorInfo(2, 11, 65));
    // Find-maximum: (30, 0) and (28, 3) lie together in a sector from 0 on.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
    QCOMPARE(info(sector), sectorInfo(2, 0, 65));
    QCOMPARE(QApplication::focusWidget(), &window);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
    QCOMPARE(info(sector), sectorInfo(2, 1, 65));
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(info(sector), sectorInfo(2, 357, 65));

    // The trajectory plot is not a field and stays as it was.
    QCOMPARE(trajectory->plotKind, TrajectoryPlot);
    QVERIFY(!trajectory->infoMarker);
}

TANDREVO_TEST_MAIN(MainRoadTest)
#include "tst_mainroad.moc"
