#ifndef TABLEBUDGET_H
#define TABLEBUDGET_H

#include <QString>
#include <QtGlobal>

#include <functional>

class QAbstractItemModel;
class QTableWidget;
class QWidget;
class ResultWindow;

// What a table window of text cells may cost. A QTableWidget holds an item
// per cell, about a hundred bytes each, so a table of millions of rows
// takes gigabytes: past a budget it is not built at all.
namespace TableBudget {

// Memory of one filled cell: its item, its slot in the model and the
// allocator's share (108 bytes measured on 64-bit Linux, rounded up).
constexpr qint64 CellBytes = 112;

// Cells beyond this would overflow the model's index of items.
constexpr qint64 MaxCells = qint64(1) << 27;

// A quarter of the machine's physical memory (a gigabyte when that is
// unknown).
qint64 defaultBudget();

// Whether a table of rows x columns cells stays within `budget` bytes.
bool fits(qint64 rows, int columns, qint64 budget);

// A result window (child of `parent`) titled title + name whose table of
// rows x columns cells setUp() sets up (columns, rows, headers) and fill()
// fills, its model kept quiet meanwhile. None when the cells would take
// more than `budget` bytes, or memory ran out while they were made; a
// message over `reportParent` then says so, naming the table after `name`.
ResultWindow *filledWindow(QWidget *parent, QWidget *reportParent, const QString &title,
                           const QString &name, qint64 rows, int columns, qint64 budget,
                           const std::function<void(QTableWidget *)> &setUp,
                           const std::function<void(QTableWidget *)> &fill);

// A result window (child of `parent`) titled title + name that shows
// `model` and takes it over. A model costs no memory per cell, so only a
// table with more rows than a view can lay out is refused: the model is
// then deleted and a message over `reportParent` says so, as above.
ResultWindow *modelWindow(QWidget *parent, QWidget *reportParent, const QString &title,
                          const QString &name, QAbstractItemModel *model);

} // namespace TableBudget

#endif // TABLEBUDGET_H
