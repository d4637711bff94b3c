#include "app/mainwindow.h"

#include "app/helddialog.h"
#include "measures/statisticstable.h"
#include "plot/selecteddatasets.h"
#include "statistics/cstatistikdlg.h"
#include "workspace/numbercell.h"
#include "workspace/resultwindow.h"
#include "workspace/tablebudget.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>

// Statistics requests and the life cycle of their dialog.

namespace {

// A statistics table in a new workspace window, or none when it cannot be
// afforded (the user is told over reportParent).
ResultWindow *newResultWindow(MainWindow *window, QWidget *reportParent,
                              const StatisticsTable &result, const QString &name)
{
    const int rows = result.rowCount();
    const int columns = result.columns.size();
    return TableBudget::filledWindow(
            window, reportParent, result.title, name, rows, columns, window->tableMemoryBudget,
            [&](QTableWidget *table) {
                table->setColumnCount(columns);
                table->setRowCount(rows);
                table->setHorizontalHeaderLabels(result.headers());
            },
            [&](QTableWidget *table) {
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
            });
}

// Width of a cell showing `text`, as the table's view would measure it.
int cellWidth(const QTableWidget *table, const QString &text)
{
    QStyleOptionViewItem option;
    option.initFrom(table);
    option.font = table->font();
    option.fontMetrics = table->fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    const int width =
            table->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), table)
                    .width();
    return table->showGrid() ? width + 1 : width;
}

// The default columns are too narrow for long headers such as
// "Velocity [µm/min]" and, with larger fonts, for numbers such as
// 4.19027e-11. Each column is widened to its header, and a number column to
// the widest text six significant digits give, so no cell is measured: a
// track series may have tens of thousands of rows.
void fitColumns(QTableWidget *table, const StatisticsTable &result)
{
    table->ensurePolished();
    QHeaderView *header = table->horizontalHeader();
    int numberWidth = 0;
    for (const char *widest : {"-0.000888888", "-8.88888e-88", "8.88888e-888"})
        numberWidth = qMax(numberWidth, cellWidth(table, QLatin1String(widest)));
    for (int c = 0; c < result.columns.size(); ++c) {
        int width = qMax(header->sectionSize(c), header->sectionSizeHint(c));
        if (!result.columns.at(c).whole)
            width = qMax(width, numberWidth);
        header->resizeSection(c, width);
    }
}

} // namespace

void MainWindow::statistikSlot()
{
    openHeldDialog(statistikDlg, this, workspace);
}

void MainWindow::statDialogClosed()
{
    releaseHeldDialog(statistikDlg);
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

                const StatisticsTable result =
                        statisticsTable(function, param1, param2, dataset);
                ResultWindow *window =
                        newResultWindow(this, shownDialog(statistikDlg), result, launched.name);
                if (!window)
                    return;
                addWorkspaceWindow(window);
                // Measured in the workspace, whose fonts the window now has.
                fitColumns(window->table, result);
                window->show();
            });
}
