#include "app/mainwindow.h"

#include "datasets/datasetselection.h"
#include "datasets/datatablemodel.h"

#include "workspace/resultwindow.h"
#include "workspace/tablebudget.h"

#include <QListWidget>
#include <QTableView>

// The original- and current-data tables of the selected datasets.
//
// Each window shows a model over the dataset's lists, which makes a cell's
// text only when it is shown or saved: opening the table of millions of
// rows neither copies them nor makes an item per cell.

namespace {

const int ColumnWidth = 80;

// The table window of `model`, its four columns 80 pixels wide; none when
// it is too large to show.
ResultWindow *openDataTable(MainWindow *window, const QString &title,
                            const QListWidgetItem *item, QAbstractItemModel *model)
{
    ResultWindow *table = TableBudget::modelWindow(window, window, title, datasetName(item),
                                                   model);
    if (!table)
        return nullptr;
    for (int column = 0; column < model->columnCount(); ++column)
        table->view()->setColumnWidth(column, ColumnWidth);
    return table;
}

} // namespace

void MainWindow::showOriginalData()
{
    const QList<QListWidgetItem *> selected = selectedDatasetsOrReport(datasetList, this);
    if (selected.isEmpty())
        return;

    for (QListWidgetItem *item : selected) {
        ResultWindow *window = openDataTable(this, QStringLiteral("Original data for "), item,
                                             new OriginalDataModel(originalDataHash.value(item)));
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
        ResultWindow *window = openDataTable(
                this, QStringLiteral("Current data for "), item,
                new CurrentDataModel(points, trackLengthHash.value(item),
                                     trackCountHash.value(item)));
        if (!window)
            continue;
        window->view()->setSelectionMode(QAbstractItemView::NoSelection);
        addWorkspaceWindow(window);
        window->show();
    }
}
