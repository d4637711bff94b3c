#include "app/mainwindow.h"

#include "datasets/trackfile.h"
#include "workspace/regularfile.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>

// Import and removal of datasets.

void MainWindow::importData()
{
    QStringList paths;
    {
        QFileDialog dialog(this, tr("Import data"), openFileDir);
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setViewMode(QFileDialog::List);
        if (dialog.exec() == QDialog::Accepted)
            paths = dialog.selectedFiles();
        // Also after Cancel: the next import starts where the user looked.
        openFileDir = dialog.directory().path();
    }

    for (const QString &path : qAsConst(paths)) {
        QFile file(path);
        // A file that cannot be read ends the import; earlier ones stay.
        // Only regular files: opening a named pipe would wait for a writer.
        if (!openRegularFile(file))
            return;
        TrackFileContents contents = readTrackFile(file);
        file.close();
        if (contents.stop == TrackFileStop::ReadFailed)
            return;

        // The rows before a bad line still make up the dataset.
        if (!contents.complete())
            QMessageBox::information(nullptr, QString(), QStringLiteral("Format not supported"));

        auto *item = new QListWidgetItem;
        item->setText(QFileInfo(path).fileName());
        item->setToolTip(path);
        QFont font;
        font.setPixelSize(15);
        item->setFont(font);
        item->setForeground(QColor(Qt::red));
        item->setIcon(QIcon(QStringLiteral(":images/new.png")));

        originalDataHash.insert(item, std::move(contents.rows));
        currentDataHash.insert(item, QList<double>());
        datasetList->addItem(item);
    }
}

void MainWindow::removeDatasetSlot()
{
    const QList<QListWidgetItem *> selected = datasetList->selectedItems();
    if (selected.isEmpty()) {
        QMessageBox::information(this, QString(), QStringLiteral("No dataset selected"));
        return;
    }

    for (QListWidgetItem *item : selected) {
        datasetList->takeItem(datasetList->row(item));
        originalDataHash.remove(item);
        currentDataHash.remove(item);
        trackLengthHash.remove(item);
        trackCountHash.remove(item);
        lengthUnitHash.remove(item);
        timeUnitHash.remove(item);
        calibrationHash.remove(item);
        timeIntervalHash.remove(item);
        settingsHash.remove(item);
        delete item;
    }
}
