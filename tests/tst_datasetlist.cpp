/*
 * Checks the main window's dataset list: the menu a right-click opens on it and the stored
 * settings that a selection brings back into the set-up form. Tests write small track files,
 * import them through the driver, then act on the list and compare the menu, form or stored
 * settings with what is expected. The menu has to be answered while the right-click event is still
 * being delivered, so rightClick starts a timer first and does its work from there.
 */
#include "app/mainwindow.h"
#include "datasets/initialisation.h"
#include "plot/cplotsdlg.h"
#include "tests/support/datasetdriver.h"
#include "tests/support/testsupport.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

using TestSupport::trackFile;

class DatasetListTest : public QObject, protected TestSupport::DatasetSessionFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void contextMenu_data();
    void contextMenu();
    void contextMenuEntryRunsItsAction();
    void selectionShowsStoredSettings_data();
    void selectionShowsStoredSettings();

private:
    // Right-clicks the list at `pos`; `choose` is run on the open menu.
    // Returns the texts of the menu's entries, or nothing when none opened.
    QStringList rightClick(const QPoint &pos, const std::function<void(QMenu *)> &choose);
    QString formText(const char *name)
    {
        return window->initialisation->findChild<QLineEdit *>(QLatin1String(name))->text();
    }
};

void DatasetListTest::init()
{
    startSession();
    // The tests take click positions from the list's layout, so the window has to be on screen
    // before they start.
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void DatasetListTest::cleanup()
{
    endSession();
}

QStringList DatasetListTest::rightClick(const QPoint &pos,
                                        const std::function<void(QMenu *)> &choose)
{
    QStringList entries;
    bool opened = false;
    QTimer poll;
    poll.setInterval(20);
    // The lambda refers to locals of this function, so its work has to happen before sendEvent
    // returns, while the menu is up.
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // Without the flag, a later tick with the menu still open would list its entries twice and
        // run `choose` again.
        if (!menu || opened)
            return;
        opened = true;
        // A failed comparison leaves only the lambda. As `opened` is already set, the menu then
        // stays until the timeout below closes it.
        QCOMPARE(menu->parentWidget(), window);
        for (QAction *action : menu->actions())
            entries << (action->isSeparator() ? QStringLiteral("--") : action->text());
        choose(menu);
    });
    poll.start();
    // Keeps a menu nobody closed from blocking the run. It captures nothing, so it may fire after
    // this function has returned.
    QTimer::singleShot(3000, [] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });

    QWidget *viewport = window->datasetList->viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, viewport->mapToGlobal(pos));
    QCoreApplication::sendEvent(viewport, &event);
    return entries;
}

void DatasetListTest::contextMenu_data()
{
    QTest::addColumn<bool>("onItem");
    QTest::newRow("on an item") << true;
    QTest::newRow("empty part") << false;
}

void DatasetListTest::contextMenu()
{
    QFETCH(bool, onItem);

    driver->writeFile("a.txt", trackFile({{{0, 0}, {1, 1}}}));
    driver->importFiles({"a.txt"});
    QListWidget *list = window->datasetList;
    // With one short item at the top, a point 5 pixels above the bottom edge lies on no item.
    const QPoint pos = onItem ? list->visualItemRect(list->item(0)).center()
                              : QPoint(5, list->viewport()->height() - 5);
    const int menusBefore = window->findChildren<QMenu *>().size();

    const QStringList entries = rightClick(pos, [](QMenu *menu) { menu->close(); });

    if (onItem) {
        QCOMPARE(entries, (QStringList{"Plot data", "Sector plots", "Diagrams",
                                       "Measured values", "Statistics", "Remove data"}));
    } else {
        QVERIFY(entries.isEmpty());
    }
    // The menu is gone once it has closed.
    QCOMPARE(window->findChildren<QMenu *>().size(), menusBefore);
}

void DatasetListTest::contextMenuEntryRunsItsAction()
{
    driver->writeFile("a.txt", trackFile({{{0, 0}, {1, 1}}}));
    driver->importFiles({"a.txt"});
    QListWidget *list = window->datasetList;

    rightClick(list->visualItemRect(list->item(0)).center(), [](QMenu *menu) {
        for (QAction *action : menu->actions()) {
            if (action->text() == QLatin1String("Sector plots"))
                menu->setActiveAction(action);
        }
        // Return triggers the entry made active in the loop above.
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTRY_VERIFY(window->plotsDlg);
    QVERIFY(window->plotsDlg->isVisible());
}

void DatasetListTest::selectionShowsStoredSettings_data()
{
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<QString>("calibration");
    QTest::addColumn<QString>("from");

    // Row 0 set up with calibration 0.5, row 1 with 2, both keeping tracks
    // from 1 slice; row 2 never, so it shows the form's defaults.
    QTest::newRow("first of several") << QList<int>{1, 0} << "2" << "1";
    // The dataset selected first decides: {0, 1} shows row 0's 0.5, while {1, 0} shows row 1's 2.
    QTest::newRow("other order") << QList<int>{0, 1} << "0.5" << "1";
    QTest::newRow("never set up") << QList<int>{2} << "1" << "";
    QTest::newRow("never set up first") << QList<int>{2, 0} << "1" << "";
    QTest::newRow("nothing selected") << QList<int>{} << "1" << "";
}

void DatasetListTest::selectionShowsStoredSettings()
{
    QFETCH(QList<int>, selection);
    QFETCH(QString, calibration);
    QFETCH(QString, from);

    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        driver->writeFile(name, trackFile({{{0, 0}, {1, 1}}}));
    driver->importFiles({"a.txt", "b.txt", "c.txt"});
    driver->select({0});
    driver->apply("0.5");
    driver->select({1});
    driver->apply("2");
    QListWidgetItem *neverSetUp = window->datasetList->item(2);

    // Something else first, so the form has to change back.
    driver->select({1});
    driver->select(selection);
    QCOMPARE(formText("calibration_Edit"), calibration);
    QCOMPARE(formText("fromEdit"), from);
    // Showing defaults for a dataset must not store them as its settings, so just the two applied
    // datasets have an entry.
    QVERIFY(!window->settingsHash.contains(neverSetUp));
    QCOMPARE(window->settingsHash.size(), 2);
}

TANDREVO_TEST_MAIN(DatasetListTest)
#include "tst_datasetlist.moc"
