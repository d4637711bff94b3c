#ifndef TABLEBUDGET_H
#define TABLEBUDGET_H

#include <QtGlobal>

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

} // namespace TableBudget

#endif // TABLEBUDGET_H
