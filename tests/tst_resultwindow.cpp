#include "app/mainwindow.h"
#include "tests/support/savedialog.h"
#include "tests/support/testsupport.h"
#include "workspace/resultwindow.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using TestSupport::ModalCatcher;
using TestSupport::answerSaveDialog;

namespace {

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

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

} // namespace

class ResultWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void savedBytes_data();
    void savedBytes();
    void saveThroughDialog();
    void cancelledDialogWritesNothing();
    void kindAndEditing();
};

void ResultWindowTest::savedBytes_data()
{
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("one row") << QStringList({"Track", "Slice", "X", "Y"})
                             << QList<QStringList>({{"1", "0", "0", "0"}})
                             << QByteArray("\tTrack\tSlice\tX\tY\r\n\t1\t0\t0\t0\r\n");
    QTest::newRow("no rows") << QStringList({"A", "B"}) << QList<QStringList>()
                             << QByteArray("\tA\tB\r\n");
    QTest::newRow("tab and line break kept")
        << QStringList({"A", "B"}) << QList<QStringList>({{"x\ty", "1\n2"}})
        << QByteArray("\tA\tB\r\n\tx\ty\t1\n2\r\n");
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
    QCOMPARE(catcher.records.size(), 1);
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

void ResultWindowTest::kindAndEditing()
{
    ResultWindow window(nullptr);
    fill(window, {"A"}, {{"1"}});
    QCOMPARE(window.widgetKind(), 2);
    QCOMPARE(window.windowFlags() & Qt::Window, Qt::Window);
    window.show();
    const QRect cell = window.table->visualItemRect(window.table->item(0, 0));
    QTest::mouseDClick(window.table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClick(window.table->viewport(), Qt::Key_F2);
    QTest::keyClicks(window.table->viewport(), QStringLiteral("9"));
    QVERIFY(!window.table->findChild<QLineEdit *>());
    QCOMPARE(window.table->item(0, 0)->text(), QStringLiteral("1"));
    QCOMPARE(window.findChild<QPushButton *>()->text(), QStringLiteral("Save table"));
}

TANDREVO_TEST_MAIN(ResultWindowTest)
#include "tst_resultwindow.moc"
