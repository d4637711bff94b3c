/*
 * Drives dataset handling in the main window much as a user would: importing track files,
 * processing them from the set-up form, removing them and opening their data tables. Helpers write
 * files into a temporary folder, import them through the file dialog, select rows and press
 * buttons; the checks then read the list, the window's hashes keyed by list item, and the opened
 * result windows. Dialogs and message boxes block the call that opens them, so a catcher with its
 * handler is in place before such a call. Some table tests fill the hashes directly, for data that
 * is inconsistent or very large.
 */
#include "app/mainwindow.h"
#include "datasets/initialisation.h"
#include "tests/support/addressspace.h"
#include "tests/support/savedialog.h"
#include "tests/support/testsupport.h"
#include "workspace/resultwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <climits>

#include <sys/resource.h>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// Lets a test data column hold a function, as unreadableFileEndsImport needs for its `replace`
// column.
Q_DECLARE_METATYPE(std::function<void(QDir)>)

using TestSupport::ModalCatcher;
using TestSupport::settingsStore;

namespace {

// Five columns, of which the import keeps the last four as integers; the ID field may hold any
// text, such as the "x" used below.
const QByteArray Header = "ID\tTrack\tSlice\tX\tY\n";

// Track t with n rows moving one pixel right and two down per slice.
QByteArray trackRows(int track, int n)
{
    QByteArray bytes;
    // trackRows(1, 2) gives the rows "0 1 1 100 50" and "1 1 2 101 52", tab-separated. Slices
    // count from 1, and the rows of a track stand together.
    for (int i = 0; i < n; ++i)
        bytes += QByteArray::number(i) + '\t' + QByteArray::number(track) + '\t'
                + QByteArray::number(i + 1) + '\t' + QByteArray::number(100 + i) + '\t'
                + QByteArray::number(50 + 2 * i) + '\n';
    return bytes;
}

// What the message boxes of one call showed, with their parents.
struct Messages
{
    // The three lists run in parallel: entry i of each describes the same box, in the order the
    // boxes appeared.
    QStringList texts;
    QStringList titles;
    QList<QWidget *> parents;
};

} // namespace

// QtTest runs the private slots as tests. A slot ending in _data supplies the rows for the one of
// the same name, and init and cleanup run around each row, so rows share no window or folder.
class DatasetsGuiTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void importSetsUpItemAndStore();
    void cancelMovesImportDirectoryOnly();
    void badLineKeepsRowsBefore_data();
    void badLineKeepsRowsBefore();
    void movieInsteadOfTrackFile();
    void unreadableFileEndsImport_data();
    void unreadableFileEndsImport();
    void refusals_data();
    void refusals();
    void removeSelectedDatasets();
    void sameFileTwiceGivesTwoDatasets();

    void applyProcessesSelectedDatasets();
    void emptySplitFieldsKeepNoTrack();
    void firstOfTwoKeepsNoTrack_data();
    void firstOfTwoKeepsNoTrack();
    void reprocessingReplacesResult();
    void sliceSortedFileIsRefused();

    void originalDataTables();
    void currentDataTables();
    void currentDataNumberFormat_data();
    void currentDataNumberFormat();
    void savedCurrentTable();
    void dataTablesMatchItemTables_data();
    void dataTablesMatchItemTables();
    void dataTablesIgnoreItemBudget_data();
    void dataTablesIgnoreItemBudget();
    void largeTableOpensInBoundedMemory_data();
    void largeTableOpensInBoundedMemory();

private:
    void writeFile(const QString &name, const QByteArray &bytes);
    // Imports the named files of the temporary folder through the real
    // dialog; `afterAccept` runs on the folder once the dialog has taken them.
    Messages importFiles(const QStringList &names,
                         const std::function<void(QDir)> &afterAccept = {});
    // Runs `action` and dismisses its message boxes.
    Messages run(const std::function<void()> &action);
    // The order of `rows` matters: processing and table opening follow the order of selection, not
    // that of the list.
    void selectInOrder(const QList<int> &rows);
    QListWidgetItem *item(int row) { return window->datasetList->item(row); }
    template<typename T> T *formChild(const char *name)
    {
        T *widget = window->initialisation->findChild<T *>(QLatin1String(name));
        // Stops the whole run with the name that was not found, rather than going on with a null
        // pointer.
        if (!widget)
            qFatal("no %s in the set-up form", name);
        return widget;
    }
    void setEdit(const char *name, const QString &text)
    {
        formChild<QLineEdit>(name)->setText(text);
    }
    // Keeps tracks of 1 to 1000 slices, so no length filter bites.
    void keepAllLengths();
    Messages clickButton(const char *name);
    QList<ResultWindow *> tables() const;

    // Both are created in init and deleted in cleanup; the tests only borrow them.
    QTemporaryDir *dir = nullptr;
    MainWindow *window = nullptr;
};

void DatasetsGuiTest::init()
{
    // Cleared before the window is built, so that settings stored by an earlier test cannot reach
    // it.
    settingsStore().clear();
    dir = new QTemporaryDir;
    window = new MainWindow;
    window->openFileDir = dir->path();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void DatasetsGuiTest::cleanup()
{
    delete window;
    window = nullptr;
    // Objects waiting for deleteLater go now, while the temporary folder still exists, and do not
    // linger into the next test.
    TestSupport::processDeferredDeletes();
    delete dir;
    dir = nullptr;
}

void DatasetsGuiTest::writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(dir->filePath(name));
    // On failure this returns from the helper only; the test is marked as failed, but its
    // remaining lines still run.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

Messages DatasetsGuiTest::run(const std::function<void()> &action)
{
    // Declared before the catcher, so it outlives the handler that holds a reference to it.
    Messages messages;
    ModalCatcher catcher;
    catcher.handler = [&messages](QWidget *widget) {
        if (auto *box = qobject_cast<QMessageBox *>(widget)) {
            messages.texts << box->text();
            messages.titles << box->windowTitle();
            // Keeps the parent for comparison: the import's format message has none, while
            // refusals belong to the main window.
            messages.parents << box->parentWidget();
        }
        // False means not handled here: the catcher then closes the window, and `action` can go
        // on.
        return false;
    };
    action();
    if (catcher.watchdogFired)
        qWarning("a modal window had to be closed by the watchdog");
    return messages;
}

Messages DatasetsGuiTest::importFiles(const QStringList &names,
                                      const std::function<void(QDir)> &afterAccept)
{
    Messages messages;
    ModalCatcher catcher;
    const QString path = dir->path();
    // The inputs are captured by value and only `messages` by reference. One handler serves both
    // the file dialog and any message boxes that follow it in the same import.
    catcher.handler = [&messages, names, path, afterAccept](QWidget *widget) {
        if (auto *dialog = qobject_cast<QFileDialog *>(widget)) {
            // Typed as a user would: selectFile leaves a focused edit alone.
            dialog->setDirectory(path);
            // This is the object name Qt gives the name field of its own dialog, so the lookup
            // depends on that dialog and not a native one being shown.
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            // Several names go into the one field, each in quotes: "a.txt" "b.txt". The quotes
            // also keep a name with a space, such as by slice.txt, in one piece.
            edit->setText(QLatin1Char('"') + names.join(QStringLiteral("\" \""))
                          + QLatin1Char('"'));
            // QFileDialog's own accept checks the files; it is protected there.
            static_cast<QDialog *>(dialog)->accept();
            // The dialog has already checked that the files exist, but importData has not yet
            // resumed to read them. A change made here therefore meets the reading code, not the
            // dialog's check.
            if (afterAccept)
                afterAccept(QDir(path));
            // True tells the catcher that the dialog has been dealt with, so it is not cancelled
            // after being accepted.
            return true;
        }
        if (auto *box = qobject_cast<QMessageBox *>(widget)) {
            messages.texts << box->text();
            messages.titles << box->windowTitle();
            messages.parents << box->parentWidget();
        }
        return false;
    };
    window->importData();
    return messages;
}

void DatasetsGuiTest::selectInOrder(const QList<int> &rows)
{
    // Rows are then added one at a time with Select, which keeps what is already selected. After
    // {2, 0}, row 2 therefore comes before row 0, where selecting both at once could lose that
    // order.
    window->datasetList->clearSelection();
    QItemSelectionModel *selection = window->datasetList->selectionModel();
    for (int row : rows)
        selection->select(window->datasetList->model()->index(row, 0),
                          QItemSelectionModel::Select);
}

void DatasetsGuiTest::keepAllLengths()
{
    // Index 1 filters by a range and reads both fields. Index 0 keeps only tracks of exactly the
    // length in fromEdit, as reprocessingReplacesResult relies on.
    formChild<QComboBox>("comboBox")->setCurrentIndex(1);
    setEdit("fromEdit", "1");
    setEdit("toEdit", "1000");
}

Messages DatasetsGuiTest::clickButton(const char *name)
{
    auto *button = formChild<QPushButton>(name);
    // The click runs the button's slot before it returns, so boxes the slot opens fall within the
    // life of the catcher in run.
    return run([button] { QTest::mouseClick(button, Qt::LeftButton); });
}

QList<ResultWindow *> DatasetsGuiTest::tables() const
{
    // Tests index this list by position and expect the windows in the order in which they were
    // opened.
    return TestSupport::workspaceWindowsOf<ResultWindow>(*window);
}

void DatasetsGuiTest::importSetsUpItemAndStore()
{
    // The lines end in CR LF here and in a bare LF in trackRows; the carriage return must not
    // spoil the last number.
    writeFile("a.txt", Header + "x\t1\t1\t10\t20\r\nx\t1\t2\t11\t22\r\n");
    const Messages messages = importFiles({"a.txt"});
    QVERIFY(messages.texts.isEmpty());

    QCOMPARE(window->datasetList->count(), 1);
    QListWidgetItem *dataset = item(0);
    QCOMPARE(dataset->text(), QString("a.txt"));
    QCOMPARE(dataset->toolTip(), dir->filePath("a.txt"));
    QCOMPARE(dataset->font().pixelSize(), 15);
    // Red marks a dataset without a processed result, whether it was not yet processed or
    // processing kept no track; green marks one with tracks.
    QCOMPARE(dataset->foreground().color(), QColor(Qt::red));
    QVERIFY(!dataset->icon().isNull());
    QVERIFY(!dataset->isSelected());

    // Four integers per row, flat: track, slice, x, y. Two rows give eight values, and the ID is
    // dropped.
    QCOMPARE(window->originalDataHash.value(dataset), (TrackRows{1, 1, 10, 20, 1, 2, 11, 22}));
    // Import creates an empty entry for the processed points but none for the settings. Having a
    // settings entry is what tells that a dataset has been set up.
    QVERIFY(window->currentDataHash.contains(dataset));
    QVERIFY(window->currentDataHash.value(dataset).isEmpty());
    QVERIFY(!window->settingsHash.contains(dataset));
    QCOMPARE(window->openFileDir, dir->path());
}

void DatasetsGuiTest::cancelMovesImportDirectoryOnly()
{
    QTemporaryDir other;
    ModalCatcher catcher;
    const QString otherPath = other.path();
    catcher.handler = [otherPath](QWidget *widget) {
        if (auto *dialog = qobject_cast<QFileDialog *>(widget))
            dialog->setDirectory(otherPath);
        return false;   // the catcher then cancels it
    };
    window->importData();
    QCOMPARE(window->datasetList->count(), 0);
    // The folder browsed to is remembered even though the dialog was cancelled and nothing was
    // imported.
    QCOMPARE(window->openFileDir, otherPath);
}

void DatasetsGuiTest::badLineKeepsRowsBefore_data()
{
    QTest::addColumn<QByteArray>("badLine");

    // Each bad line becomes the third data row of the file, after two good ones.
    QTest::newRow("fraction") << QByteArray("x\t1\t3\t12.5\t20\n");
    QTest::newRow("empty x") << QByteArray("x\t1\t3\t\t20\n");
    QTest::newRow("text track") << QByteArray("x\tone\t3\t10\t20\n");
    QTest::newRow("four fields") << QByteArray("x\t1\t3\t10\n");
    QTest::newRow("blank line") << QByteArray("\n");
}

void DatasetsGuiTest::badLineKeepsRowsBefore()
{
    QFETCH(QByteArray, badLine);

    // The rows of track 2 after the bad line are valid. Their absence from the result below shows
    // that reading stops there instead of skipping the line.
    writeFile("bad.txt", Header + trackRows(1, 2) + badLine + trackRows(2, 3));
    writeFile("good.txt", Header + trackRows(1, 4));
    const Messages messages = importFiles({"bad.txt", "good.txt"});

    QCOMPARE(messages.texts, QStringList{"Format not supported"});
    QCOMPARE(messages.titles, QStringList{QString()});
    QCOMPARE(messages.parents, QList<QWidget *>{nullptr});

    QCOMPARE(window->datasetList->count(), 2);
    QCOMPARE(window->originalDataHash.value(item(0)), (TrackRows{1, 1, 100, 50, 1, 2, 101, 52}));
    // Four rows of four values: a format error ends its own file only, and the next file is still
    // read in full.
    QCOMPARE(window->originalDataHash.value(item(1)).size(), 16);
}

void DatasetsGuiTest::movieInsteadOfTrackFile()
{
    // A file that reads as 64 MB of zeros, like a movie of the experiment
    // picked by mistake: once an empty dataset without a word, now the
    // usual message, at once. The track file after it still comes in.
    writeFile("movie.avi", QByteArray());
    // Extends the empty file to 67,108,864 bytes without writing them; the added part reads as
    // zeros.
    QVERIFY(QFile::resize(dir->filePath("movie.avi"), qint64(64) << 20));
    writeFile("good.txt", Header + trackRows(1, 4));
    QElapsedTimer clock;
    clock.start();
    const Messages messages = importFiles({"movie.avi", "good.txt"});
    // The limit covers the whole import, the good file and the handling of the message box
    // included.
    QVERIFY(clock.elapsed() < 5000);

    QCOMPARE(messages.texts, QStringList{"Format not supported"});
    QCOMPARE(messages.parents, QList<QWidget *>{nullptr});
    QCOMPARE(window->datasetList->count(), 2);
    QCOMPARE(item(0)->text(), QStringLiteral("movie.avi"));
    // The dataset is listed although nothing could be read from it, just as a file with a bad line
    // keeps its place.
    QVERIFY(window->originalDataHash.value(item(0)).isEmpty());
    QCOMPARE(window->originalDataHash.value(item(1)).size(), 16);
}

void DatasetsGuiTest::unreadableFileEndsImport_data()
{
    // What takes the second file's place once the dialog has accepted it.
    QTest::addColumn<std::function<void(QDir)>>("replace");

    using Replace = std::function<void(QDir)>;
    // The lambdas are wrapped in Replace because a row's value must have exactly the type its
    // column was declared with.
    QTest::newRow("removed") << Replace([](QDir dir) { dir.remove("b.txt"); });
    QTest::newRow("a folder") << Replace([](QDir dir) {
        // The file has to go first: neither a folder nor a pipe can be created under a name
        // already in use.
        dir.remove("b.txt");
        dir.mkdir("b.txt");
    });
#ifdef Q_OS_UNIX
    // Opening a pipe would wait for a writer, for ever.
    QTest::newRow("a named pipe") << Replace([](QDir dir) {
        dir.remove("b.txt");
        QVERIFY(mkfifo(QFile::encodeName(dir.filePath("b.txt")).constData(), 0600) == 0);
    });
#endif
#ifdef Q_OS_LINUX
    // Opens, but reading it fails.
    QTest::newRow("a failing read") << Replace([](QDir dir) {
        dir.remove("b.txt");
        QVERIFY(QFile::link("/proc/self/mem", dir.filePath("b.txt")));
    });
#endif
}

void DatasetsGuiTest::unreadableFileEndsImport()
{
    QFETCH(std::function<void(QDir)>, replace);

    writeFile("a.txt", Header + trackRows(1, 2));
    writeFile("b.txt", Header + trackRows(1, 2));
    writeFile("c.txt", Header + trackRows(1, 2));
    // The replacement runs between accepting the dialog and reading the files, so b.txt was still
    // an ordinary file when the dialog checked it.
    const Messages messages = importFiles({"a.txt", "b.txt", "c.txt"}, replace);

    // Unlike a format error, a file that cannot be read ends the import without a message: a.txt
    // stays, and the intact c.txt is not reached.
    QVERIFY(messages.texts.isEmpty());
    QCOMPARE(window->datasetList->count(), 1);
    QCOMPARE(item(0)->text(), QString("a.txt"));
}

void DatasetsGuiTest::refusals_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("imported");
    QTest::addColumn<QString>("message");

    const QStringList actions{"apply", "original", "current"};
    // Gives two rows for each of the three buttons, one with an empty list and one with a dataset
    // that is not selected.
    for (const QString &action : actions) {
        QTest::addRow("%s, empty list", qPrintable(action))
                << action << false << "No dataset imported";
        QTest::addRow("%s, none selected", qPrintable(action))
                << action << true << "No dataset selected";
    }
    // Removal is listed apart because it gives the same message in both cases; the buttons tell an
    // empty list from an empty selection.
    QTest::newRow("remove, empty list") << "remove" << false << "No dataset selected";
    QTest::newRow("remove, none selected") << "remove" << true << "No dataset selected";
}

void DatasetsGuiTest::refusals()
{
    QFETCH(QString, action);
    QFETCH(bool, imported);
    QFETCH(QString, message);

    if (imported) {
        writeFile("a.txt", Header + trackRows(1, 3));
        importFiles({"a.txt"});
    }
    Messages messages;
    if (action == "apply")
        messages = clickButton("applyButton");
    else if (action == "original")
        messages = clickButton("originalDataButton");
    else if (action == "current")
        messages = clickButton("currentDataButton");
    else
        messages = run([this] { window->removeDatasetSlot(); });

    QCOMPARE(messages.texts, QStringList{message});
    QCOMPARE(messages.titles, QStringList{QString()});
    QCOMPARE(messages.parents, QList<QWidget *>{window});
    // A refused action must leave nothing behind: no table, no stored settings, no change to the
    // list or to the processed points.
    QVERIFY(tables().isEmpty());
    QCOMPARE(window->datasetList->count(), imported ? 1 : 0);
    QVERIFY(window->settingsHash.isEmpty());
    if (imported)
        QVERIFY(window->currentDataHash.value(item(0)).isEmpty());
}

void DatasetsGuiTest::removeSelectedDatasets()
{
    // The lengths differ, 3, 4 and 5, so the surviving result can be recognised by its length of
    // 4.
    writeFile("a.txt", Header + trackRows(1, 3));
    writeFile("b.txt", Header + trackRows(1, 4));
    writeFile("c.txt", Header + trackRows(1, 5));
    importFiles({"a.txt", "b.txt", "c.txt"});
    selectInOrder({0, 1, 2});
    keepAllLengths();
    // Import alone does not fill the settings and result hashes. Processing all three datasets
    // first gives the removal something to clear in each.
    clickButton("applyButton");
    QListWidgetItem *first = item(0);
    QListWidgetItem *middle = item(1);
    QListWidgetItem *last = item(2);

    // Chosen out of order and not adjacent: removing one row shifts those below it, so row numbers
    // noted beforehand could hit the wrong dataset.
    selectInOrder({2, 0});
    run([this] { window->removeDatasetSlot(); });

    QCOMPARE(window->datasetList->count(), 1);
    QCOMPARE(item(0), middle);
    // After removal these pointers serve only as hash keys and are not dereferenced, as the items
    // may no longer exist.
    for (QListWidgetItem *gone : {first, last}) {
        QVERIFY(!window->originalDataHash.contains(gone));
        QVERIFY(!window->currentDataHash.contains(gone));
        QVERIFY(!window->trackLengthHash.contains(gone));
        QVERIFY(!window->trackCountHash.contains(gone));
        QVERIFY(!window->lengthUnitHash.contains(gone));
        QVERIFY(!window->timeUnitHash.contains(gone));
        QVERIFY(!window->calibrationHash.contains(gone));
        QVERIFY(!window->timeIntervalHash.contains(gone));
        QVERIFY(!window->settingsHash.contains(gone));
    }
    QCOMPARE(window->trackLengthHash.value(middle), QList<int>{4});
    // The sizes catch leftovers under any key, not just under the two removed items.
    QCOMPARE(window->originalDataHash.size(), 1);
    QCOMPARE(window->settingsHash.size(), 1);
}

void DatasetsGuiTest::sameFileTwiceGivesTwoDatasets()
{
    writeFile("a.txt", Header + trackRows(1, 3));
    importFiles({"a.txt"});
    importFiles({"a.txt"});
    QCOMPARE(window->datasetList->count(), 2);
    QCOMPARE(item(0)->text(), item(1)->text());

    // Both datasets have the same text, so only the item pointer tells which of them was kept.
    QListWidgetItem *kept = item(1);
    selectInOrder({0});
    run([this] { window->removeDatasetSlot(); });
    QCOMPARE(window->datasetList->count(), 1);
    QCOMPARE(item(0), kept);
    QCOMPARE(window->originalDataHash.value(kept).size(), 12);
}

void DatasetsGuiTest::applyProcessesSelectedDatasets()
{
    // a.txt holds two tracks, so the result must show where the second starts afresh; b.txt stays
    // unselected as the control.
    writeFile("a.txt", Header + trackRows(1, 3) + trackRows(2, 2));
    writeFile("b.txt", Header + trackRows(1, 3));
    importFiles({"a.txt", "b.txt"});
    selectInOrder({0});

    keepAllLengths();
    setEdit("calibration_Edit", "0.5");
    setEdit("time_Edit", "3");
    formChild<QComboBox>("comboBox_3")->setCurrentIndex(2);
    formChild<QComboBox>("comboBox_4")->setCurrentIndex(1);
    const Messages messages = clickButton("applyButton");
    QVERIFY(messages.texts.isEmpty());

    QListWidgetItem *a = item(0);
    QCOMPARE(a->foreground().color(), QColor(Qt::green));
    // Points are x, y pairs relative to the track's first point, scaled by 0.5 and with y turned
    // upwards. Pixels (100,50), (101,52), (102,54) become (0,0), (0.5,-1), (1,-2); track 2 begins
    // again at (0,0).
    QCOMPARE(window->currentDataHash.value(a),
             (QList<double>{0, 0, 0.5, -1, 1, -2, 0, 0, 0.5, -1}));
    // The lengths divide the flat list of points: the first three pairs belong to one track, the
    // next two to the other.
    QCOMPARE(window->trackLengthHash.value(a), (QList<int>{3, 2}));
    QCOMPARE(window->trackCountHash.value(a), 2);
    // The micro sign is given as its UTF-8 bytes, so the check does not depend on the encoding of
    // this source file.
    QCOMPARE(window->lengthUnitHash.value(a), QString::fromUtf8("\xc2\xb5m"));
    QCOMPARE(window->timeUnitHash.value(a), QString("min"));
    QCOMPARE(window->calibrationHash.value(a), 0.5);
    QCOMPARE(window->timeIntervalHash.value(a), 3.0);
    // The stored settings must equal what the form shows, which still holds the values just
    // applied.
    QCOMPARE(window->settingsHash.value(a), window->initialisation->getSettings());
    QCOMPARE(window->settingsHash.value(a).size(), 21);
    QCOMPARE(window->focusWidget(), window);

    // The dataset that was not selected is untouched.
    QListWidgetItem *b = item(1);
    QCOMPARE(b->foreground().color(), QColor(Qt::red));
    QVERIFY(!window->settingsHash.contains(b));
    QVERIFY(window->currentDataHash.value(b).isEmpty());
    QVERIFY(!window->trackCountHash.contains(b));
}

void DatasetsGuiTest::emptySplitFieldsKeepNoTrack()
{
    writeFile("a.txt", Header + trackRows(1, 5));
    importFiles({"a.txt"});
    selectInOrder({0});
    keepAllLengths();
    // Only the box is ticked; its fields stay empty. The length filter lets the track of 5
    // through, so the empty result comes from the split alone.
    formChild<QCheckBox>("split_CheckBox")->setChecked(true);
    const Messages messages = clickButton("applyButton");

    QCOMPARE(messages.texts, QStringList{"No tracks available for the given values"});
    QCOMPARE(messages.parents, QList<QWidget *>{window});
    QCOMPARE(item(0)->foreground().color(), QColor(Qt::red));
    QVERIFY(window->currentDataHash.value(item(0)).isEmpty());
    QVERIFY(window->trackLengthHash.value(item(0)).isEmpty());
    // The default of -1 tells a stored count of 0 from a missing entry.
    QCOMPARE(window->trackCountHash.value(item(0), -1), 0);
}

void DatasetsGuiTest::firstOfTwoKeepsNoTrack_data()
{
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<bool>("otherDoneFirst");

    // Row 0 is header-only, row 1 holds a track.
    QTest::newRow("empty one first") << QList<int>{0, 1} << false;
    QTest::newRow("empty one second") << QList<int>{1, 0} << true;
}

void DatasetsGuiTest::firstOfTwoKeepsNoTrack()
{
    QFETCH(QList<int>, order);
    QFETCH(bool, otherDoneFirst);

    // A file with only the header imports without a format message and yields a dataset with no
    // rows.
    writeFile("empty.txt", Header);
    writeFile("full.txt", Header + trackRows(1, 3));
    importFiles({"empty.txt", "full.txt"});
    QCOMPARE(window->originalDataHash.value(item(0)).size(), 0);
    selectInOrder(order);
    keepAllLengths();

    // The datasets are handled in selection order: the message comes
    // before or after the other dataset turns green.
    QListWidgetItem *full = item(1);
    QList<bool> fullGreenAtMessage;
    ModalCatcher catcher;
    // The helper run records only the boxes; here the other dataset's colour is needed at the
    // moment the box is up, so the test has its own handler.
    catcher.handler = [&fullGreenAtMessage, full](QWidget *widget) {
        if (qobject_cast<QMessageBox *>(widget))
            fullGreenAtMessage << (full->foreground().color() == QColor(Qt::green));
        return false;
    };
    QTest::mouseClick(formChild<QPushButton>("applyButton"), Qt::LeftButton);

    QCOMPARE(catcher.texts(), QStringList{"No tracks available for the given values"});
    // The list has one entry per box. With {0, 1} the empty dataset comes first and the other is
    // still red, giving false; with {1, 0} it is already green, giving true.
    QCOMPARE(fullGreenAtMessage, QList<bool>{otherDoneFirst});
    QCOMPARE(item(0)->foreground().color(), QColor(Qt::red));
    QCOMPARE(full->foreground().color(), QColor(Qt::green));
    // The settings are stored even when no track was kept, so the dataset counts as set up
    // although it stays red.
    QCOMPARE(window->settingsHash.value(item(0)).size(), 21);
    QVERIFY(window->currentDataHash.contains(item(0)));
    QVERIFY(window->currentDataHash.value(item(0)).isEmpty());
    QCOMPARE(window->trackCountHash.value(full), 1);
}

void DatasetsGuiTest::reprocessingReplacesResult()
{
    writeFile("a.txt", Header + trackRows(1, 3) + trackRows(2, 4));
    importFiles({"a.txt"});
    selectInOrder({0});
    keepAllLengths();
    clickButton("applyButton");
    QCOMPARE(item(0)->foreground().color(), QColor(Qt::green));
    QCOMPARE(window->trackLengthHash.value(item(0)), (QList<int>{3, 4}));

    // Index 0 with 4 keeps only tracks of exactly 4 points: track 1 with its 3 goes, track 2
    // stays, and its 4 pairs make 8 values.
    formChild<QComboBox>("comboBox")->setCurrentIndex(0);
    setEdit("fromEdit", "4");
    setEdit("calibration_Edit", "2");
    clickButton("applyButton");
    QCOMPARE(window->trackLengthHash.value(item(0)), QList<int>{4});
    QCOMPARE(window->currentDataHash.value(item(0)).size(), 8);
    QCOMPARE(window->calibrationHash.value(item(0)), 2.0);
    QCOMPARE(window->settingsHash.value(item(0)).at(1), QString("4"));

    // Neither track has 9 points. The earlier result must then be emptied and the colour set back
    // to red, not left over from the previous run, while the new settings are still stored.
    setEdit("fromEdit", "9");
    const Messages messages = clickButton("applyButton");
    QCOMPARE(messages.texts, QStringList{"No tracks available for the given values"});
    QCOMPARE(item(0)->foreground().color(), QColor(Qt::red));
    QVERIFY(window->currentDataHash.value(item(0)).isEmpty());
    QVERIFY(window->trackLengthHash.value(item(0)).isEmpty());
    QCOMPARE(window->trackCountHash.value(item(0)), 0);
    QCOMPARE(window->settingsHash.value(item(0)).at(1), QString("9"));
}

void DatasetsGuiTest::sliceSortedFileIsRefused()
{
    // 300 tracks of 20 slices written slice by slice: every track's rows
    // stretch over almost the whole file, 1,710,300 points from 6,000 rows.
    QByteArray bytes = Header;
    // Rows of one track lie 300 apart. From its first to its last row a track covers 19 * 300 + 1
    // = 5,701 rows, and 300 such tracks make 1,710,300 points.
    for (int slice = 1; slice <= 20; ++slice) {
        for (int track = 1; track <= 300; ++track)
            bytes += "0\t" + QByteArray::number(track) + '\t' + QByteArray::number(slice)
                    + "\t" + QByteArray::number(track) + "\t" + QByteArray::number(slice)
                    + '\n';
    }
    writeFile("by slice.txt", bytes);
    importFiles({"by slice.txt"});
    selectInOrder({0});
    keepAllLengths();
    // A span of 5,701 would exceed the 1000 set by keepAllLengths. The raised limit keeps the
    // length filter from being the reason for the empty result.
    setEdit("toEdit", "1000000");
    const Messages messages = clickButton("applyButton");

    QCOMPARE(messages.texts,
             QStringList{"The tracks of by slice.txt would hold 1710300 points, far more than "
                         "the file's 6000 rows: the rows of each track must stand together in "
                         "the file."});
    QCOMPARE(messages.titles, QStringList{QString()});
    QCOMPARE(messages.parents, QList<QWidget *>{window});
    QCOMPARE(item(0)->foreground().color(), QColor(Qt::red));
    QVERIFY(window->currentDataHash.value(item(0)).isEmpty());
    QCOMPARE(window->trackCountHash.value(item(0), -1), 0);
    // Position 2 of the settings holds the upper length, position 1 the lower; they are stored
    // despite the refusal.
    QCOMPARE(window->settingsHash.value(item(0)).at(2), QString("1000000"));
}

void DatasetsGuiTest::originalDataTables()
{
    // Track 7 stands before track 2, the slices do not start at 1 and one x is negative, so any
    // sorting, renumbering or shifting would show in the cells.
    writeFile("a.txt", Header + "x\t7\t3\t-5\t8\nx\t2\t9\t6\t0\n");
    writeFile("b.txt", Header);
    writeFile("c.txt", Header + trackRows(1, 1));
    importFiles({"a.txt", "b.txt", "c.txt"});
    // The windows must open in the order c, a, b, which is neither the list order nor its reverse.
    selectInOrder({2, 0, 1});

    const Messages messages = clickButton("originalDataButton");
    QVERIFY(messages.texts.isEmpty());
    const QList<ResultWindow *> windows = tables();
    QCOMPARE(windows.size(), 3);
    QCOMPARE(windows.at(0)->windowTitle(), QString("Original data for c.txt"));
    QCOMPARE(windows.at(1)->windowTitle(), QString("Original data for a.txt"));
    QCOMPARE(windows.at(2)->windowTitle(), QString("Original data for b.txt"));

    const QTableView *table = windows.at(1)->view();
    const QAbstractItemModel *model = table->model();
    QCOMPARE(model->columnCount(), 4);
    QCOMPARE(model->rowCount(), 2);
    QStringList headers;
    for (int c = 0; c < 4; ++c) {
        headers << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(table->columnWidth(c), 80);
    }
    QCOMPARE(headers, (QStringList{"Track", "Slice", "X", "Y"}));
    QStringList cells;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            cells << model->index(r, c).data().toString();
    QCOMPARE(cells, (QStringList{"7", "3", "-5", "8", "2", "9", "6", "0"}));
    QCOMPARE(table->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(windows.at(1)->size(), QSize(380, 300));
    // A dataset without rows still opens a table, just an empty one.
    QCOMPARE(windows.at(2)->view()->model()->rowCount(), 0);
}

void DatasetsGuiTest::currentDataTables()
{
    // Tracks of 3, 5 and 3 points; keeping exactly 3 drops track 2.
    writeFile("a.txt", Header + trackRows(1, 3) + trackRows(2, 5) + trackRows(3, 3));
    writeFile("b.txt", Header + trackRows(1, 3));
    writeFile("c.txt", Header + trackRows(4, 1) + trackRows(5, 3));
    importFiles({"a.txt", "b.txt", "c.txt"});
    // b.txt is left out here on purpose, so that it is still unprocessed when all three tables are
    // asked for.
    selectInOrder({0, 2});
    setEdit("fromEdit", "3");
    clickButton("applyButton");

    selectInOrder({0, 1, 2});
    const Messages messages = clickButton("currentDataButton");
    // The unprocessed dataset is named in one message and passed over; the tables before and after
    // it still open.
    QCOMPARE(messages.texts, QStringList{"Dataset b.txt not initialized"});
    QCOMPARE(messages.titles, QStringList{QString()});
    QCOMPARE(messages.parents, QList<QWidget *>{window});

    const QList<ResultWindow *> windows = tables();
    QCOMPARE(windows.size(), 2);
    QCOMPARE(windows.at(0)->windowTitle(), QString("Current data for a.txt"));
    QCOMPARE(windows.at(1)->windowTitle(), QString("Current data for c.txt"));

    const QTableView *table = windows.at(0)->view();
    const QAbstractItemModel *model = table->model();
    // Two tracks of 3 points each remain from a.txt, so there are 6 rows.
    QCOMPARE(model->rowCount(), 6);
    QCOMPARE(table->selectionMode(), QAbstractItemView::NoSelection);
    QStringList tracksAndSlices;
    for (int r = 0; r < model->rowCount(); ++r)
        tracksAndSlices << model->index(r, 0).data().toString() + QLatin1Char('/')
                        + model->index(r, 1).data().toString();
    // Tracks are renumbered after filtering, so the file's track 3 appears as 2, and slices count
    // from 0 instead of the file's 1.
    QCOMPARE(tracksAndSlices, (QStringList{"1/0", "1/1", "1/2", "2/0", "2/1", "2/2"}));
    QCOMPARE(table->columnWidth(3), 80);
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QString("Y"));

    // c.txt keeps only its track 5, shown as track 1.
    QCOMPARE(windows.at(1)->view()->model()->rowCount(), 3);
    QCOMPARE(windows.at(1)->view()->model()->index(2, 0).data().toString(), QString("1"));

    // Every press opens a new table.
    selectInOrder({0});
    clickButton("currentDataButton");
    QCOMPARE(tables().size(), 3);
}

void DatasetsGuiTest::currentDataNumberFormat_data()
{
    QTest::addColumn<QString>("calibration");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");

    // The second point lies one pixel right and two down of the first.
    QTest::newRow("six significant digits") << "12.3456789" << "12.3457" << "-24.6914";
    QTest::newRow("half") << "0.5" << "0.5" << "-1";
    QTest::newRow("whole") << "250" << "250" << "-500";
    // Seven digits before the point exceed the six that are kept, so the text switches to an
    // exponent: -2 * 1234567 = -2469134 is shown as -2.46913e+06.
    QTest::newRow("large") << "1234567" << "1.23457e+06" << "-2.46913e+06";
    // No finite number reads as 0, like text that does not parse.
    QTest::newRow("nan") << "nan" << "0" << "0";
    QTest::newRow("inf") << "-inf" << "0" << "0";
    QTest::newRow("beyond a double") << "1e999" << "0" << "0";
}

void DatasetsGuiTest::currentDataNumberFormat()
{
    QFETCH(QString, calibration);
    QFETCH(QString, x);
    QFETCH(QString, y);

    writeFile("a.txt", Header + trackRows(1, 2));
    importFiles({"a.txt"});
    selectInOrder({0});
    // The track has exactly 2 points, which is the length the form keeps without a change to
    // comboBox.
    setEdit("fromEdit", "2");
    setEdit("calibration_Edit", calibration);
    clickButton("applyButton");
    clickButton("currentDataButton");

    const QAbstractItemModel *table = tables().value(0)->view()->model();
    // A track's first point is its origin, so it is 0 for any calibration; only the second row can
    // show the scale.
    QCOMPARE(table->index(0, 2).data().toString(), QString("0"));
    QCOMPARE(table->index(0, 3).data().toString(), QString("0"));
    QCOMPARE(table->index(1, 2).data().toString(), x);
    QCOMPARE(table->index(1, 3).data().toString(), y);
}

void DatasetsGuiTest::savedCurrentTable()
{
    writeFile("a.txt", Header + trackRows(1, 2) + trackRows(2, 1));
    importFiles({"a.txt"});
    selectInOrder({0});
    keepAllLengths();
    clickButton("applyButton");
    clickButton("currentDataButton");
    ResultWindow *table = tables().value(0);
    QVERIFY(table);

    const QString saved = dir->filePath("saved.txt");
    ModalCatcher catcher;
    catcher.handler = [saved](QWidget *widget) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        if (!dialog)
            return false;
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // A full path makes the result independent of the folder the dialog opens in.
        edit->setText(saved);
        QTest::keyClick(edit, Qt::Key_Return);
        return true;
    };
    QTest::mouseClick(table->findChild<QPushButton *>("saveButton"), Qt::LeftButton);

    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Each line starts with a tab, as the first column is left empty, and ends in CR LF. The
    // single point of track 2 becomes the row 2, 0, 0, 0.
    QCOMPARE(file.readAll(), QByteArray("\tTrack\tSlice\tX\tY\r\n"
                                        "\t1\t0\t0\t0\r\n"
                                        "\t1\t1\t1\t-2\r\n"
                                        "\t2\t0\t0\t0\r\n"));
}

void DatasetsGuiTest::dataTablesMatchItemTables_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<TrackRows>("rows");
    QTest::addColumn<QList<int>>("lengths");
    QTest::addColumn<int>("trackCount");
    QTest::addColumn<QList<QStringList>>("cells");   // a null text: no cell

    const QStringList none{QString(), QString(), QString(), QString()};
    QTest::newRow("original")
        << "originalDataButton"
        << TrackRows{7, 3, -5, 8, 2, 9, 6, 0, INT_MIN, 0, INT_MAX, -1} << QList<int>() << 0
        << QList<QStringList>{{"7", "3", "-5", "8"},
                              {"2", "9", "6", "0"},
                              {"-2147483648", "0", "2147483647", "-1"}};

    // Four points, whatever the track lengths.
    const QStringList xy[4] = {{"0", "0"}, {"0.5", "-1"}, {"12.3457", "1.23457e+06"},
                               {"-0.25", "2.5e-07"}};
    // Row r always shows point r, so only track and slice are passed: "1/0" becomes "1", "0" and
    // xy[r]. A "-" has no slash, splits into one part and gives four null texts, meaning no cells.
    auto rowsOf = [&xy, none](const QStringList &tracksAndSlices) {
        QList<QStringList> cells;
        for (int r = 0; r < 4; ++r) {
            const QStringList trackAndSlice = tracksAndSlices.at(r).split(QLatin1Char('/'));
            cells << (trackAndSlice.size() == 2 ? trackAndSlice + xy[r] : none);
        }
        return cells;
    };
    QTest::newRow("current")
        << "currentDataButton" << TrackRows() << QList<int>{2, 2} << 2
        << rowsOf({"1/0", "1/1", "2/0", "2/1"});
    // A track with no points gets no row but still uses up its number, so the rows go from track 1
    // to track 3.
    QTest::newRow("current, a track without points")
        << "currentDataButton" << TrackRows() << QList<int>{1, 0, 3} << 3
        << rowsOf({"1/0", "3/0", "3/1", "3/2"});
    // Lengths that do not match the points end the walk where either ends.
    QTest::newRow("current, lengths short of the points")
        << "currentDataButton" << TrackRows() << QList<int>{1, 2} << 2
        << rowsOf({"1/0", "2/0", "2/1", "-"});
    // The second track claims 5 points, but only one is left after the first 3, so the table ends
    // at 2/0.
    QTest::newRow("current, lengths past the points")
        << "currentDataButton" << TrackRows() << QList<int>{3, 5} << 2
        << rowsOf({"1/0", "1/1", "1/2", "2/0"});
    // The track count also bounds the walk: with 1, the second length is ignored and the last two
    // rows stay without cells, though the row count still follows the four points.
    QTest::newRow("current, fewer tracks than lengths")
        << "currentDataButton" << TrackRows() << QList<int>{2, 2} << 1
        << rowsOf({"1/0", "1/1", "-", "-"});
}

// The table shows, saves and looks exactly as a table of one item per cell
// would, made from the same texts.
void DatasetsGuiTest::dataTablesMatchItemTables()
{
    QFETCH(QString, button);
    QFETCH(TrackRows, rows);
    QFETCH(QList<int>, lengths);
    QFETCH(int, trackCount);
    QFETCH(QList<QStringList>, cells);

    // The dataset is put straight into the window's stores, since lengths that disagree with the
    // points are needed here and the tests have no file that would give them.
    auto *dataset = new QListWidgetItem(QStringLiteral("some/where/a.txt"));
    window->datasetList->addItem(dataset);
    window->originalDataHash.insert(dataset, rows);
    // Four x, y pairs at full precision. The expected cells hold them rounded to six digits, so
    // 12.3456789 must appear as 12.3457.
    window->currentDataHash.insert(dataset, {0, 0, 0.5, -1, 12.3456789, 1234567, -0.25, 2.5e-7});
    window->trackLengthHash.insert(dataset, lengths);
    window->trackCountHash.insert(dataset, trackCount);
    selectInOrder({0});
    QVERIFY(clickButton(button.toLatin1().constData()).texts.isEmpty());
    ResultWindow *shown = tables().value(0);
    QVERIFY(shown);
    const QAbstractItemModel *model = shown->view()->model();

    QList<QStringList> read;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < model->columnCount(); ++c) {
            const QVariant text = model->index(r, c).data();
            // A cell without data gives an invalid variant and is noted as a null text, the same
            // mark that rowsOf uses.
            row << (text.isValid() ? text.toString() : QString());
        }
        read << row;
    }
    QCOMPARE(read, cells);

    // The reference is filled cell by cell with items and then has to match in its picture and in
    // its saved bytes. It is a child of the window, which deletes it.
    auto *reference = new ResultWindow(window);
    QTableWidget *table = reference->table;
    table->setColumnCount(4);
    for (int c = 0; c < 4; ++c)
        table->setColumnWidth(c, 80);
    table->setRowCount(cells.size());
    table->setHorizontalHeaderLabels({"Track", "Slice", "X", "Y"});
    // Copied because the mode decides whether the click below highlights a cell, which would show
    // in the picture.
    table->setSelectionMode(shown->view()->selectionMode());
    for (int r = 0; r < cells.size(); ++r) {
        for (int c = 0; c < 4; ++c) {
            // A null text leaves the place without an item, instead of with an item of empty text.
            if (!cells.at(r).at(c).isNull())
                table->setItem(r, c, new QTableWidgetItem(cells.at(r).at(c)));
        }
    }
    window->addWorkspaceWindow(reference);
    reference->show();
    QVERIFY(QTest::qWaitForWindowExposed(reference));

    // A cell clicked in each, the focus then elsewhere.
    for (QTableView *view : {shown->view(), static_cast<QTableView *>(table)}) {
        // Row 1, column 1 in both, so that the current cell is the same.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(1, 1)).center());
    }
    // Only one view could hold the focus, and a focused cell may be drawn differently. Moving it
    // to the list puts both views in the same state before the pictures are compared.
    window->datasetList->setFocus();
    QCOMPARE(shown->grab().toImage(), reference->grab().toImage());

    const QString saved = dir->filePath("saved.txt");
    {
        ModalCatcher catcher;
        // The answer is prepared before the click, because the save dialog blocks until it is
        // closed.
        TestSupport::answerSaveDialog(catcher, saved);
        QTest::mouseClick(shown->findChild<QPushButton *>("saveButton"), Qt::LeftButton);
    }
    QBuffer expected;
    expected.open(QIODevice::WriteOnly);
    // The reference is written directly into memory while the shown table goes through its save
    // button; both must give the same bytes.
    QVERIFY(writeResultTable(table, &expected));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), expected.data());

    // Read-only, as every result table.
    QTableView *view = shown->view();
    const QPoint cell = view->visualRect(model->index(0, 0)).center();
    // Double-click, F2 and typing are the usual ways to start editing a cell. An open editor would
    // be a line edit inside the view.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
    QTest::keyClick(view->viewport(), Qt::Key_F2);
    QTest::keyClicks(view->viewport(), QStringLiteral("9"));
    QVERIFY(!view->findChild<QLineEdit *>());
    QCOMPARE(model->index(0, 0).data().toString(), cells.at(0).at(0));
}

void DatasetsGuiTest::dataTablesIgnoreItemBudget_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("original data") << "originalDataButton";
    QTest::newRow("current data") << "currentDataButton";
}

// The budget for tables of items does not hold back a table of no items.
void DatasetsGuiTest::dataTablesIgnoreItemBudget()
{
    QFETCH(QString, button);

    // 400 + 600 points make 1000 rows; both lengths lie within the range set by keepAllLengths.
    writeFile("a.txt", Header + trackRows(1, 400) + trackRows(2, 600));
    writeFile("b.txt", Header + trackRows(1, 3));
    importFiles({"a.txt", "b.txt"});
    selectInOrder({0, 1});
    keepAllLengths();
    clickButton("applyButton");

    // Set only after processing, so that it concerns nothing but opening the tables. The second
    // dataset checks that the first one's table does not hold it back either.
    window->tableMemoryBudget = 0;
    const Messages messages = clickButton(button.toLatin1().constData());
    QCOMPARE(messages.texts, QStringList());
    const QList<ResultWindow *> windows = tables();
    QCOMPARE(windows.size(), 2);
    QCOMPARE(windows.first()->view()->model()->rowCount(), 1000);
    QCOMPARE(windows.last()->view()->model()->rowCount(), 3);
}

void DatasetsGuiTest::largeTableOpensInBoundedMemory_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("original data") << "originalDataButton";
    QTest::newRow("current data") << "currentDataButton";
}

void DatasetsGuiTest::largeTableOpensInBoundedMemory()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer reserves more address space than any limit allows");
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    // The test for the feature is nested, since a preprocessor without __has_feature could not
    // parse it in the same condition.
    QSKIP("AddressSanitizer reserves more address space than any limit allows");
#endif
#endif
    QFETCH(QString, button);

    // Three million rows and points, the last ones telling: a table of an
    // item per cell took over a gigabyte for them.
    const int count = 3000000;
    auto *big = new QListWidgetItem(QStringLiteral("big.txt"));
    window->datasetList->addItem(big);
    // Four integers per row, all 1 but for the very last, so the last cell shows whether the end
    // of the data was reached.
    TrackRows rows(4 * count, 1);
    rows.last() = 42;
    window->originalDataHash.insert(big, rows);
    QList<double> points;
    // Reserving the exact size avoids spare capacity and copies from growing the list, which would
    // blur the memory measured below.
    points.reserve(2 * count);
    for (int i = 0; i < 2 * count; ++i)
        points.append(0.5);
    points.last() = 2.5;
    window->currentDataHash.insert(big, points);
    // 3,000,000 points in tracks of 100 make 30,000 tracks.
    window->trackLengthHash.insert(big, QVector<int>(count / 100, 100).toList());
    window->trackCountHash.insert(big, count / 100);
    selectInOrder({0});
    // At 1 TiB the item budget cannot be what stops the table, so only the limit on address space
    // counts.
    window->tableMemoryBudget = qint64(1) << 40;

    // Measured after the data is in place, so the data itself does not use up the allowance.
    const qint64 used = TestSupport::usedAddressSpace();
    QVERIFY(used > 0);
    rlimit saved;
    getrlimit(RLIMIT_AS, &saved);
    rlimit limit = saved;
    // Present use plus 64 MiB. Only the soft limit is lowered, so the process may raise it again
    // afterwards.
    limit.rlim_cur = rlim_t(used + (qint64(64) << 20));
    QCOMPARE(setrlimit(RLIMIT_AS, &limit), 0);
    const Messages messages = clickButton(button.toLatin1().constData());
    ResultWindow *table = tables().value(0);
    // Until the limit is restored, results are only collected and not checked: a failing QVERIFY
    // would return at once and leave the lowered limit in force for the tests that follow.
    if (table) {
        // Painted at its end, and saved, within the same bound.
        table->view()->scrollToBottom();
        // Lets the view paint its last rows now, while the limit still holds.
        QCoreApplication::processEvents();
    }
    QFile file(dir->filePath(QStringLiteral("big table.txt")));
    const bool written = table && file.open(QIODevice::WriteOnly)
            && writeResultTable(table->view()->model(), &file);
    file.close();
    setrlimit(RLIMIT_AS, &saved);

    QCOMPARE(messages.texts, QStringList());
    QVERIFY(table);
    const QAbstractItemModel *model = table->view()->model();
    QCOMPARE(model->rowCount(), count);
    QCOMPARE(model->index(count - 1, 3).data().toString(),
             QString(button == "originalDataButton" ? "42" : "2.5"));
    QVERIFY(written);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The last original row is track 1, slice 1, x 1, y 42. The last point is number 100 of track
    // 30,000, and as slices count from 0 it shows as 99.
    const QByteArray lastLine = button == "originalDataButton" ? "\t1\t1\t1\t42\r\n"
                                                               : "\t30000\t99\t0.5\t2.5\r\n";
    // Jumps to where the last line should begin, so that the millions of lines before it need not
    // be read back.
    QVERIFY(file.seek(file.size() - lastLine.size()));
    QCOMPARE(file.readAll(), lastLine);
}

TANDREVO_TEST_MAIN(DatasetsGuiTest)
#include "tst_datasets_gui.moc"
