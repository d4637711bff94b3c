/*
 * Works a main window through mouse clicks and key presses, and records the message boxes that
 * appear meanwhile. A ModalCatcher is set up before each click that may open a modal window, and
 * its handler fills in, records or turns away what comes up. DatasetSession supplies the window,
 * the folder and the driver. Files must be written with writeFile before importFiles can name
 * them.
 */
#include "tests/support/datasetdriver.h"

#include "app/mainwindow.h"
#include "datasets/initialisation.h"
#include "tests/support/testsupport.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QToolBar>

namespace TestSupport {

QList<MessageRecord> catchMessages(const std::function<void()> &action,
                                   const std::function<bool(QWidget *)> &keepOpen,
                                   const std::function<void()> &onMessage)
{
    QList<MessageRecord> records;
    ModalCatcher catcher;
    // Returning true leaves a window open, false has it dismissed. The handler writes into records
    // by reference, which works because the catcher is declared later and so is destroyed first.
    catcher.handler = [&records, keepOpen, onMessage](QWidget *widget) {
        if (auto *box = qobject_cast<QMessageBox *>(widget)) {
            records.append({box->windowTitle(), box->text(), box->parentWidget()});
            if (onMessage)
                onMessage();
            return false;
        }
        // keepOpen is empty by default, and calling an empty std::function throws, hence the test
        // before the call.
        return keepOpen && keepOpen(widget);
    };
    action();
    if (catcher.watchdogFired)
        qWarning("a modal window had to be closed by the watchdog");
    return records;
}

QStringList messageTexts(const QList<MessageRecord> &records)
{
    QStringList texts;
    for (const MessageRecord &record : records)
        texts << record.text;
    return texts;
}

QByteArray trackFile(const QList<QVector<QPointF>> &tracks)
{
    QByteArray bytes = "ID\tTrack\tSlice\tX\tY\n";
    int id = 0;
    // Ids run on across tracks while slices restart at 1: tracks of two and one points give id,
    // track and slice 1 1 1, 2 1 2 and 3 2 1. Coordinates keep six significant digits, so 1234.567
    // is written as 1234.57.
    for (int t = 0; t < tracks.size(); ++t) {
        for (int s = 0; s < tracks.at(t).size(); ++s) {
            const QPointF p = tracks.at(t).at(s);
            bytes += QByteArray::number(++id) + '\t' + QByteArray::number(t + 1) + '\t'
                    + QByteArray::number(s + 1) + '\t' + QByteArray::number(p.x()) + '\t'
                    + QByteArray::number(p.y()) + '\n';
        }
    }
    return bytes;
}

DatasetDriver::DatasetDriver(MainWindow *window, const QString &directory)
    : window(window), directory(directory)
{
}

void DatasetDriver::writeFile(const QString &name, const QByteArray &bytes) const
{
    QFile file(directory + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(file.fileName()));
    // The file is flushed and closed when it goes out of scope, so an import that follows reads it
    // whole.
    file.write(bytes);
}

QList<MessageRecord> DatasetDriver::importFiles(const QStringList &names)
{
    QList<MessageRecord> records;
    ModalCatcher catcher;
    const QString path = directory;
    catcher.handler = [&records, names, path](QWidget *widget) {
        if (auto *dialog = qobject_cast<QFileDialog *>(widget)) {
            // The folder is set first so that the bare names typed next are looked up in it. Each
            // name gets its own quotes, as in "a.txt" "b.txt", the form in which the dialog
            // accepts several files.
            dialog->setDirectory(path);
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            edit->setText(QLatin1Char('"') + names.join(QStringLiteral("\" \""))
                          + QLatin1Char('"'));
            QTest::keyClick(edit, Qt::Key_Return);
            return true;
        }
        if (auto *box = qobject_cast<QMessageBox *>(widget))
            records.append({box->windowTitle(), box->text(), box->parentWidget()});
        return false;
    };
    QWidget *button = window->fileToolBar->widgetForAction(window->importAct);
    QTest::mouseClick(button, Qt::LeftButton);
    if (catcher.watchdogFired)
        qWarning("the import dialog had to be closed by the watchdog");
    return records;
}

void DatasetDriver::select(const QList<int> &rows)
{
    QListWidget *list = window->datasetList;
    // Clearing first drops rows left from an earlier call. Each row is then added by a separate
    // call, which lets {2, 0} be reported with row 2 first.
    list->clearSelection();
    for (int row : rows)
        list->selectionModel()->select(list->model()->index(row, 0),
                                       QItemSelectionModel::Select);
}

QList<MessageRecord> DatasetDriver::apply(const QString &calibration, int lengthUnitIndex)
{
    Initialisation *form = window->initialisation;
    // A missing name ends the test run at once, but the static_casts below do not check the type:
    // each name must belong to a widget of the class it is cast to.
    auto child = [form](const char *name) {
        QWidget *widget = form->findChild<QWidget *>(QLatin1String(name));
        if (!widget)
            qFatal("no %s in the set-up form", name);
        return widget;
    };
    static_cast<QComboBox *>(child("comboBox"))->setCurrentIndex(1);
    static_cast<QLineEdit *>(child("fromEdit"))->setText(QStringLiteral("1"));
    static_cast<QLineEdit *>(child("toEdit"))->setText(QStringLiteral("1000"));
    static_cast<QLineEdit *>(child("calibration_Edit"))->setText(calibration);
    static_cast<QComboBox *>(child("comboBox_3"))->setCurrentIndex(lengthUnitIndex);
    QWidget *button = child("applyButton");
    return catchMessages([button] { QTest::mouseClick(button, Qt::LeftButton); });
}

DatasetSession::DatasetSession()
{
    // The store is emptied before the window is built, so settings left by an earlier session
    // cannot reach it.
    settingsStore().clear();
    window = new MainWindow;
    window->show();
    driver = new DatasetDriver(window, dir.path());
}

DatasetSession::~DatasetSession()
{
    // The driver goes first because it points to the window. Deferred deletes run last, so objects
    // the window left to deleteLater are gone before the next session; the temporary folder
    // outlives them all.
    delete driver;
    delete window;
    processDeferredDeletes();
}

} // namespace TestSupport
