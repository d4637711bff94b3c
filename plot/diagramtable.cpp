/*
 * Builds a two-column table window with one row for each value and hands it back without showing
 * it. The caller places and shows it.
 */
#include "plot/diagramtable.h"

#include "workspace/resultwindow.h"

#include <QSignalBlocker>
#include <QTableWidget>

ResultWindow *diagramTable(QWidget *parent, const QString &title, const QString &numberHeader,
                           const QString &valueHeader, int firstNumber,
                           const QList<double> &values)
{
    auto *window = new ResultWindow(parent);
    window->setWindowTitle(title);
    QTableWidget *table = window->table;
    table->setColumnCount(2);
    table->setRowCount(values.size());
    table->setHorizontalHeaderLabels({numberHeader, valueHeader});

    {
        // Filled before it is shown: nobody needs to hear of each cell.
        const QSignalBlocker blocker(table->model());
        // The numbers count up from firstNumber: with 1, row 0 reads "1" and row 4 reads "5". The
        // table owns the items set here.
        for (int i = 0; i < values.size(); ++i) {
            table->setItem(i, 0, new QTableWidgetItem(QString::number(firstNumber + i)));
            table->setItem(i, 1, new QTableWidgetItem(QString::number(values.at(i), 'g', 6)));
        }
    }
    // Wide enough for "Number of counts".
    table->resizeColumnsToContents();
    return window;
}
