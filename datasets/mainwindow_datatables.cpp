#include "app/mainwindow.h"

#include "datasets/datasetselection.h"

#include "workspace/numbercell.h"
#include "workspace/resultwindow.h"

#include <QListWidget>
#include <QTableWidget>

// The original- and current-data tables of the selected datasets.
//
// A table is filled before it is shown, with its model kept quiet while a
// million rows go in; one that would not fit in memory is not built.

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

} // namespace

void MainWindow::showOriginalData()
{
    const QList<QListWidgetItem *> selected = selectedDatasetsOrReport(datasetList, this);
    if (selected.isEmpty())
        return;

    for (QListWidgetItem *item : selected) {
        const TrackRows rows = originalDataHash.value(item);
        const int rowCount = rows.size() / 4;
        ResultWindow *window = TableBudget::filledWindow(
                this, this, QStringLiteral("Original data for "), datasetName(item), rowCount, 4,
                tableMemoryBudget,
                [rowCount](QTableWidget *table) { setUpColumns(table, rowCount); },
                [&rows, rowCount](QTableWidget *table) {
                    for (int r = 0; r < rowCount; ++r) {
                        for (int c = 0; c < 4; ++c)
                            table->setItem(r, c, new NumberCell<int>(rows.at(4 * r + c)));
                    }
                });
        if (!window)
            continue;
        addWorkspaceWindow(window);
        window->show();
    }
}

void MainWindow::showCurrentData()
{
    const QList<QListWidgetItem *> selected = selectedDatasetsOrReport(datasetList, this);
    if (selected.isEmpty())
        return;

    for (QListWidgetItem *item : selected) {
        const QList<double> points = currentDataHash.value(item);
        if (points.isEmpty()) {
            reportNotInitialized(item, this);
            continue;
        }
        const QList<int> lengths = trackLengthHash.value(item);
        const int trackCount = trackCountHash.value(item);

        const int rowCount = points.size() / 2;
        ResultWindow *window = TableBudget::filledWindow(
                this, this, QStringLiteral("Current data for "), datasetName(item), rowCount, 4,
                tableMemoryBudget,
                [rowCount](QTableWidget *table) {
                    setUpColumns(table, rowCount);
                    table->setSelectionMode(QAbstractItemView::NoSelection);
                },
                [&](QTableWidget *table) {
                    // Bounded by the lengths and by the points, whichever ends first.
                    int k = 0;
                    int j = 0;
                    for (int t = 0; t < trackCount && t < lengths.size(); ++t) {
                        for (int i = 0; i < lengths.at(t) && k < rowCount; ++i) {
                            table->setItem(k, 0, new NumberCell<int>(t + 1));
                            table->setItem(k, 1, new NumberCell<int>(i));
                            table->setItem(k, 2, new NumberCell<double>(points.at(j)));
                            table->setItem(k, 3, new NumberCell<double>(points.at(j + 1)));
                            ++k;
                            j += 2;
                        }
                    }
                });
        if (!window)
            continue;
        addWorkspaceWindow(window);
        window->show();
    }
}
