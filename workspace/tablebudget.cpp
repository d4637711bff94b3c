/*
 * Decides whether a result table is affordable before building its window. Tables of items are
 * measured in cells and bytes, tables over a model only in rows. Both builders return null after a
 * message box when they refuse, and otherwise a window that the caller still has to show.
 */
#include "workspace/tablebudget.h"

#include "workspace/resultwindow.h"

#include <QAbstractItemModel>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QTableWidget>

#include <new>

#include <unistd.h>

namespace TableBudget {

namespace {

void reportTooLarge(QWidget *parent, const QString &name, qint64 rows)
{
    QMessageBox::information(parent, QString(),
                             QStringLiteral("The table for %1 would hold %2 rows and is too "
                                            "large to show.")
                                     .arg(name, QString::number(rows)));
}

} // namespace

qint64 defaultBudget()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 for a value it cannot tell.
    if (pages <= 0 || pageSize <= 0)
        return qint64(1) << 30;
    return qint64(pages) * pageSize / 4;
}

bool fits(qint64 rows, int columns, qint64 budget)
{
    // A table without columns is counted as having one. For 1000000 rows of 4 columns, 4000000
    // cells take 448000000 bytes. The cell limit is tested first, which keeps the product with
    // CellBytes small.
    const qint64 cells = rows * qMax(columns, 1);
    return cells <= MaxCells && cells * CellBytes <= budget;
}

ResultWindow *filledWindow(QWidget *parent, QWidget *reportParent, const QString &title,
                           const QString &name, qint64 rows, int columns, qint64 budget,
                           const std::function<void(QTableWidget *)> &setUp,
                           const std::function<void(QTableWidget *)> &fill)
{
    if (!fits(rows, columns, budget)) {
        reportTooLarge(reportParent, name, rows);
        return nullptr;
    }
    auto *window = new ResultWindow(parent);
    window->setWindowTitle(title + name);
    try {
        // Runs with signals on, since the view learns of new rows and columns through them; fill()
        // should therefore only set cells.
        setUp(window->table);
        // Filled before it is shown: nobody needs to hear of each cell.
        const QSignalBlocker blocker(window->table->model());
        fill(window->table);
    } catch (const std::bad_alloc &) {
        // Frees the cells made so far before the message box needs memory. The blocker is already
        // gone by then, so it never touches a deleted model.
        delete window;
        QMessageBox::information(reportParent, QString(),
                                 QStringLiteral("The table for %1 could not be built: there is "
                                                "not enough memory.").arg(name));
        return nullptr;
    }
    return window;
}

ResultWindow *modelWindow(QWidget *parent, QWidget *reportParent, const QString &title,
                          const QString &name, QAbstractItemModel *model)
{
    const int rows = model->rowCount();
    if (rows > ResultWindow::maxModelRows()) {
        // No window has taken the model over yet, so it is deleted here; the row count was read
        // beforehand.
        delete model;
        reportTooLarge(reportParent, name, rows);
        return nullptr;
    }
    auto *window = new ResultWindow(parent, model);
    window->setWindowTitle(title + name);
    return window;
}

} // namespace TableBudget
