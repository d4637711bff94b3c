/*
 * Checks the window that shows a result table: the bytes it saves, what happens when saving is
 * cancelled or fails, that user input does not change a cell, and that a model with too many rows
 * is refused. The dialog tests fill a table, set up a ModalCatcher to answer the dialogs, click
 * the save button and then look at the files and the recorded dialogs. The catcher has to be in
 * place before the click, because the dialogs appear during it. Failures are brought about with
 * unusable paths, a lowered file size limit or a device node.
 */
#include "app/mainwindow.h"
#include "tests/support/savedialog.h"
#include "tests/support/nonregularfiles.h"
#include "tests/support/testsupport.h"
#include "workspace/resultwindow.h"
#include "workspace/tablebudget.h"

#include <QAbstractTableModel>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

using TestSupport::ModalCatcher;
using TestSupport::answerSaveDialog;

namespace {

// Writes straight into the window's table. The size is set before the labels and cells, because
// both only find a place in columns and rows that exist. A null string leaves the cell without an
// item, which is not the same as an item with empty text.
void fill(ResultWindow &window, const QStringList &headers, const QList<QStringList> &rows)
{
    QTableWidget *table = window.table;
    table->setColumnCount(headers.size());
    table->setRowCount(rows.size());
    table->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c) {
            if (!rows.at(r).at(c).isNull())
                table->setItem(r, c, new QTableWidgetItem(rows.at(r).at(c)));
        }
    }
}

// A file that cannot be opened gives a marker instead of empty bytes, so a missing file is not
// mistaken for an empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// Any number of empty rows, for nothing.
class RowsModel : public QAbstractTableModel
{
public:
    explicit RowsModel(int rows) : rows(rows) {}
    int rowCount(const QModelIndex &) const override { return rows; }
    int columnCount(const QModelIndex &) const override { return 4; }
    QVariant data(const QModelIndex &, int) const override { return QVariant(); }

private:
    int rows;
};

} // namespace

class ResultWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void savedBytes_data();
    void savedBytes();
    void saveThroughDialog();
    void cancelledDialogWritesNothing();
    void failedSaveIsReported_data();
    void failedSaveIsReported();
    void kindAndEditing();
    void modelBeyondViewIsRefused();
};

void ResultWindowTest::savedBytes_data()
{
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QByteArray>("bytes");

    // Each line, the header included, starts with a tab, has a tab between cells and ends with CR
    // LF.
    QTest::newRow("one row") << QStringList({"Track", "Slice", "X", "Y"})
                             << QList<QStringList>({{"1", "0", "0", "0"}})
                             << QByteArray("\tTrack\tSlice\tX\tY\r\n\t1\t0\t0\t0\r\n");
    QTest::newRow("no rows") << QStringList({"A", "B"}) << QList<QStringList>()
                             << QByteArray("\tA\tB\r\n");
    // Cell text is written without quotes or escapes, so a cell holding x, tab, y gives the same
    // bytes as two cells would.
    QTest::newRow("tab and line break kept")
        << QStringList({"A", "B"}) << QList<QStringList>({{"x\ty", "1\n2"}})
        << QByteArray("\tA\tB\r\n\tx\ty\t1\n2\r\n");
    // A cell without an item is written as an empty field. Its tab stays, so the cells after it
    // keep their column.
    QTest::newRow("missing cell") << QStringList({"A", "B"})
                                  << QList<QStringList>({{QString(), "2"}})
                                  << QByteArray("\tA\tB\r\n\t\t2\r\n");
}

void ResultWindowTest::savedBytes()
{
    QFETCH(QStringList, headers);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QByteArray, bytes);

    ResultWindow window(nullptr);
    fill(window, headers, rows);
    // The buffer is opened without the Text flag, which leaves line ends alone, so the CR LF has
    // to come from writeResultTable itself.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeResultTable(window.table, &buffer);
    QCOMPARE(buffer.data(), bytes);
}

void ResultWindowTest::saveThroughDialog()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.txt"));
    auto *window = new ResultWindow(nullptr);
    fill(*window, {"Track", "Slice", "X", "Y"}, {{"1", "0", "0", "0"}, {"1", "1", "2.5", "-3"}});
    window->show();

    {
        ModalCatcher catcher;
        answerSaveDialog(catcher, path);
        QTest::mouseClick(window->findChild<QPushButton *>(), Qt::LeftButton);
        // The file dialog is the only one: the file is new, so nothing asks about replacing it,
        // and the save works, so nothing is reported.
        QCOMPARE(catcher.titles(), QStringList({"Save table"}));
    }
    QCOMPARE(readAll(path), QByteArray("\tTrack\tSlice\tX\tY\r\n\t1\t0\t0\t0\r\n\t1\t1\t2.5\t-3\r\n"));

    // Saving again to the same name leaves only the new content.
    window->table->setRowCount(0);
    {
        ModalCatcher catcher;
        answerSaveDialog(catcher, path);
        QTest::mouseClick(window->findChild<QPushButton *>(), Qt::LeftButton);
    }
    // Without rows the second file is shorter than the first, so old bytes left at its end would
    // show up here. The headers remain because setRowCount does not touch them.
    QCOMPARE(readAll(path), QByteArray("\tTrack\tSlice\tX\tY\r\n"));
    window->close();
}

void ResultWindowTest::cancelledDialogWritesNothing()
{
    QTemporaryDir dir;
    ResultWindow window(nullptr);
    fill(window, {"A"}, {{"1"}});
    window.show();
    ModalCatcher catcher;
    answerSaveDialog(catcher, QString());
    QTest::mouseClick(window.findChild<QPushButton *>(), Qt::LeftButton);
    // One record means that no message follows the cancelled file dialog.
    QCOMPARE(catcher.records.size(), 1);
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// Files larger than `bytes` cannot be written while it lives, as on a full
// disk (also for root).
class FileSizeLimit
{
public:
    // The limit applies to the whole process, so any other file written while the object lives is
    // bound by it too.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        // Going over the limit raises SIGXFSZ, which ends the process by default. When the signal
        // is ignored, the write fails with an error instead, so this has to come before the limit
        // is lowered.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        // Only the soft limit changes. The hard limit stays as it was, so the old value can be set
        // again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit is lifted before the signal gets its old handler back, so no write can run
        // into the limit and end the process in between.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit saved;
    void (*previousHandler)(int);
};

void ResultWindowTest::failedSaveIsReported_data()
{
    QTest::addColumn<QString>("name");   // in the temporary folder
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<bool>("device");

    QTest::newRow("no such folder") << "missing/table.txt" << false << false;
    // The test creates old.txt as a plain file in the folder beforehand, so no table.txt can exist
    // below it.
    QTest::newRow("folder is a file") << "old.txt/table.txt" << false << false;
    // The target exists already in this row, so the save has to keep the earlier content when the
    // write breaks off.
    QTest::newRow("write fails") << "old.txt" << true << false;
    // A full device of the test's own, never the system's.
    QTest::newRow("full device") << "full" << false << true;
}

void ResultWindowTest::failedSaveIsReported()
{
    QFETCH(QString, name);
    QFETCH(bool, diskFull);
    QFETCH(bool, device);

    QTemporaryDir dir;
    // Creating a device node may need rights that the test run does not have. Skipping affects
    // this row alone.
    if (device && !TestSupport::makeFullDeviceNode(dir.filePath(name)))
        QSKIP("no device node can be made here");
    const QByteArray old = "an earlier table\r\n";
    {
        QFile file(dir.filePath("old.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    const QString path = QDir(dir.path()).absoluteFilePath(name);
    ResultWindow window(nullptr);
    QList<QStringList> rows;
    // Each row takes 12 to 15 bytes in the file. With the header that makes 28896 bytes, far over
    // the limit of 1000 used below.
    for (int r = 0; r < 2000; ++r)
        rows << QStringList{QString::number(r), QStringLiteral("12.3457")};
    fill(window, {"A", "B"}, rows);
    window.show();

    ModalCatcher catcher;
    answerSaveDialog(catcher, path);
    QList<QWidget *> parents;
    const auto answer = catcher.handler;
    // Wraps the handler that answers the dialogs, which was copied first because this assignment
    // replaces it. A message box without a Yes button is the report and not the question about
    // replacing, so its parent is noted before the old handler deals with it.
    catcher.handler = [&parents, answer](QWidget *widget) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (box && !box->button(QMessageBox::Yes))
            parents << widget->parentWidget();
        return answer(widget);
    };
    {
        // The limit ends with this block, before the checks read the files. Rows without a full
        // disk ask for no limit.
        const FileSizeLimit limit(diskFull ? 1000 : RLIM_INFINITY);
        QTest::mouseClick(window.findChild<QPushButton *>(), Qt::LeftButton);
    }

    // The file dialog (and its question before replacing), then the report.
    const QString report = catcher.texts().value(catcher.records.size() - 1);
    // Only the beginning is compared, as the reason after the colon differs from case to case. If
    // nothing was recorded, value() returns an empty string, and the check fails without reading
    // outside the list.
    QVERIFY2(report.startsWith(QStringLiteral("The file %1 was not saved: ")
                                       .arg(QDir::toNativeSeparators(path))),
             qPrintable(report));
    QCOMPARE(catcher.titles().last(), QString());
    // A single entry shows that the failure is reported once, in a box that belongs to the result
    // window.
    QCOMPARE(parents, QList<QWidget *>{&window});
    // Nothing half written: the earlier file is as it was, and alone.
    QCOMPARE(readAll(dir.filePath("old.txt")), old);
    // Hidden files are listed too, so a temporary file left over from the save would be found. The
    // device node does not appear, because QDir lists devices only when QDir::System is given.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.txt"});
    // A device is never replaced by a file.
    if (device)
        QVERIFY(TestSupport::isCharacterDevice(path));
}

void ResultWindowTest::kindAndEditing()
{
    ResultWindow window(nullptr);
    fill(window, {"A"}, {{"1"}});
    QCOMPARE(window.widgetKind(), 2);
    QCOMPARE(window.windowFlags() & Qt::Window, Qt::Window);
    window.show();
    // The rectangle is in viewport coordinates, so the double click is sent to the viewport and
    // not to the table itself.
    const QRect cell = window.table->visualItemRect(window.table->item(0, 0));
    QTest::mouseDClick(window.table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClick(window.table->viewport(), Qt::Key_F2);
    QTest::keyClicks(window.table->viewport(), QStringLiteral("9"));
    // Double click, F2 and typing are the usual ways to start editing. The default editor for text
    // is a line edit inside the table, so finding none means that no editing began.
    QVERIFY(!window.table->findChild<QLineEdit *>());
    QCOMPARE(window.table->item(0, 0)->text(), QStringLiteral("1"));
    QCOMPARE(window.findChild<QPushButton *>()->text(), QStringLiteral("Save table"));
}

// Rows whose heights overflow the view's pixel positions would leave it
// unusable: such a table is refused, as one too large for memory is.
void ResultWindowTest::modelBeyondViewIsRefused()
{
    QWidget parent;
    // One row above the maximum is the smallest count that must be refused. It is held in 64 bits,
    // so the next check can prove that it fits the int a model reports.
    const qint64 rows = ResultWindow::maxModelRows() + 1;
    QVERIFY(rows > 10000000 && rows <= INT_MAX);
    // The pointer becomes null when the model is deleted, which is how the test sees below that a
    // refused model does not stay in memory.
    QPointer<RowsModel> model = new RowsModel(int(rows));
    QList<QWidget *> parents;
    ModalCatcher catcher;
    catcher.handler = [&parents](QWidget *widget) {
        parents << widget->parentWidget();
        return false;
    };
    ResultWindow *window = TableBudget::modelWindow(&parent, &parent, QStringLiteral("Data for "),
                                                    QStringLiteral("a.txt"), model);
    // A refusal returns null instead of a window, and the user learns of it through one message
    // placed over the parent.
    QVERIFY(!window);
    QCOMPARE(catcher.texts(), QStringList{QStringLiteral("The table for a.txt would hold %1 rows "
                                                         "and is too large to show.")
                                                  .arg(rows)});
    QCOMPARE(catcher.titles(), QStringList{QString()});
    QCOMPARE(parents, QList<QWidget *>{&parent});
    QVERIFY(model.isNull());
    // No half-built window may stay behind as a child of the parent.
    QVERIFY(parent.findChildren<ResultWindow *>().isEmpty());
}

TANDREVO_TEST_MAIN(ResultWindowTest)
#include "tst_resultwindow.moc"
