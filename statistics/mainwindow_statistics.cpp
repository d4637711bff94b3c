#include "app/mainwindow.h"

#include "datasets/datasetselection.h"
#include "measures/statisticstable.h"
#include "statistics/cstatistikdlg.h"
#include "workspace/numbercell.h"
#include "workspace/resultwindow.h"

#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QTableWidget>

// Statistics requests and measured values.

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
    // The reports appear over the dialog while it is on screen.
    QWidget *parent = statistikDlg && statistikDlg->isVisible() ? statistikDlg : nullptr;
    const QList<QListWidgetItem *> selected = selectedDatasetsOrReport(datasetList, parent);
    if (selected.isEmpty() || !isStatisticsKey(function))
        return;

    for (QListWidgetItem *item : selected) {
        const QString name = QFileInfo(item->text()).fileName();
        StatisticsDataset dataset;
        dataset.points = currentDataHash.value(item);
        if (dataset.points.isEmpty()) {
            QMessageBox::information(parent, QString(), QStringLiteral("Dataset ") + name
                                     + QStringLiteral(" not initialized"));
            continue;
        }
        dataset.trackLengths = trackLengthHash.value(item);
        dataset.trackCount = trackCountHash.value(item, 0);
        dataset.lengthUnit = lengthUnitHash.value(item);
        dataset.timeUnit = timeUnitHash.value(item);
        dataset.timeInterval = timeIntervalHash.value(item, 0.0);

        ResultWindow *window =
                newResultWindow(this, statisticsTable(function, param1, param2, dataset), name);
        addWorkspaceWindow(window);
        window->show();
    }
}

void MainWindow::showDataInformation() {}
