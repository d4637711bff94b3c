#include "app/mainwindow.h"

#include "workspace/resultwindow.h"

#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QTableWidget>

// The original- and current-data tables of the selected datasets.

namespace {

const int ColumnWidth = 80;

void setUpColumns(QTableWidget *table, int rows)
{
    table->setColumnCount(4);
    for (int column = 0; column < 4; ++column)
        table->setColumnWidth(column, ColumnWidth);
    table->setRowCount(rows);
    table->setHorizontalHeaderLabels({MainWindow::tr("Track"), MainWindow::tr("Slice"),
                                      MainWindow::tr("X"), MainWindow::tr("Y")});
}

QString datasetName(const QListWidgetItem *item)
{
    return QFileInfo(item->text()).fileName();
}

} // namespace

void MainWindow::showOriginalData()
{
    if (datasetList->count() == 0) {
        QMessageBox::information(this, QString(), QStringLiteral("No dataset imported"));
        return;
    }
    const QList<QListWidgetItem *> selected = datasetList->selectedItems();
    if (selected.isEmpty()) {
        QMessageBox::information(this, QString(), QStringLiteral("No dataset selected"));
        return;
    }

    for (QListWidgetItem *item : selected) {
        const TrackRows rows = originalDataHash.value(item);
        auto *window = new ResultWindow(this);
        window->setWindowTitle(QStringLiteral("Original data for ") + datasetName(item));

        QTableWidget *table = window->table;
        const int rowCount = rows.size() / 4;
        setUpColumns(table, rowCount);
        for (int r = 0; r < rowCount; ++r) {
            for (int c = 0; c < 4; ++c)
                table->setItem(r, c, new QTableWidgetItem(QString::number(rows.at(4 * r + c))));
        }

        addWorkspaceWindow(window);
        window->show();
    }
}

void MainWindow::showCurrentData()
{
    if (datasetList->count() == 0) {
        QMessageBox::information(this, QString(), QStringLiteral("No dataset imported"));
        return;
    }
    const QList<QListWidgetItem *> selected = datasetList->selectedItems();
    if (selected.isEmpty()) {
        QMessageBox::information(this, QString(), QStringLiteral("No dataset selected"));
        return;
    }

    for (QListWidgetItem *item : selected) {
        const QList<double> points = currentDataHash.value(item);
        if (points.isEmpty()) {
            QMessageBox::information(this, QString(), QStringLiteral("Dataset ")
                                     + datasetName(item) + QStringLiteral(" not initialized"));
            continue;
        }
        const QList<int> lengths = trackLengthHash.value(item);
        const int trackCount = trackCountHash.value(item);

        auto *window = new ResultWindow(this);
        window->setWindowTitle(QStringLiteral("Current data for ") + datasetName(item));

        QTableWidget *table = window->table;
        const int rowCount = points.size() / 2;
        setUpColumns(table, rowCount);
        table->setSelectionMode(QAbstractItemView::NoSelection);

        // Bounded by the lengths and by the points, whichever ends first.
        int k = 0;
        int j = 0;
        for (int t = 0; t < trackCount && t < lengths.size(); ++t) {
            for (int i = 0; i < lengths.at(t) && k < rowCount; ++i) {
                table->setItem(k, 0, new QTableWidgetItem(QString::number(t + 1)));
                table->setItem(k, 1, new QTableWidgetItem(QString::number(i)));
                table->setItem(k, 2, new QTableWidgetItem(QString::number(points.at(j), 'g', 6)));
                table->setItem(k, 3,
                               new QTableWidgetItem(QString::number(points.at(j + 1), 'g', 6)));
                ++k;
                j += 2;
            }
        }

        addWorkspaceWindow(window);
        window->show();
    }
}
