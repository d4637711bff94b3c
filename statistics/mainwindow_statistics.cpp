#include "app/mainwindow.h"

#include "measures/statisticstable.h"
#include "plot/selecteddatasets.h"
#include "statistics/cstatistikdlg.h"
#include "workspace/numbercell.h"
#include "workspace/resultwindow.h"

#include <QSignalBlocker>
#include <QTableWidget>

// Statistics requests and the life cycle of their dialog.

namespace {

// Shows a statistics table in a new workspace window.
ResultWindow *newResultWindow(MainWindow *window, const StatisticsTable &result,
                              const QString &name)
{
    auto *resultWindow = new ResultWindow(window);
    resultWindow->setWindowTitle(result.title + name);

    QTableWidget *table = resultWindow->table;
    const int rows = result.rowCount();
    const int columns = result.columns.size();
    table->setColumnCount(columns);
    table->setRowCount(rows);
    table->setHorizontalHeaderLabels(result.headers());
    // Nothing needs to hear of each cell before the window is shown.
    const QSignalBlocker blocker(table->model());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const StatisticsColumn &column = result.columns.at(c);
            const double value = column.values.at(r);
            if (column.whole)
                table->setItem(r, c, new NumberCell<int>(int(value)));
            else
                table->setItem(r, c, new NumberCell<double>(value));
        }
    }
    return resultWindow;
}

} // namespace

void MainWindow::statistikSlot()
{
    // A dialog that Escape hid is still held; it goes before the new one.
    delete statistikDlg;
    statistikDlg = new CStatistikDlg(this);
    statistikDlg->show();
}

void MainWindow::statDialogClosed()
{
    if (!statistikDlg)
        return;
    // This runs inside the dialog's own close event.
    statistikDlg->deleteLater();
    statistikDlg = nullptr;
}

void MainWindow::statSelected(QString function, int param1, double param2)
{
    // The checks come before the key: an unknown one is still told that
    // nothing is selected.
    forEachSelectedDataset(
            this, shownDialog(statistikDlg), [&function] { return isStatisticsKey(function); },
            [&](QListWidgetItem *item, const LaunchedDataset &launched) {
                StatisticsDataset dataset;
                dataset.points = launched.points;
                dataset.trackLengths = launched.trackLengths;
                dataset.trackCount = launched.trackCount;
                dataset.lengthUnit = lengthUnitHash.value(item);
                dataset.timeUnit = timeUnitHash.value(item);
                dataset.timeInterval = timeIntervalHash.value(item, 0.0);

                ResultWindow *window = newResultWindow(
                        this, statisticsTable(function, param1, param2, dataset), launched.name);
                addWorkspaceWindow(window);
                window->show();
            });
}
