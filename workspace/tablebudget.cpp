#include "workspace/tablebudget.h"

#include <unistd.h>

namespace TableBudget {

qint64 defaultBudget()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return qint64(1) << 30;
    return qint64(pages) * pageSize / 4;
}

bool fits(qint64 rows, int columns, qint64 budget)
{
    const qint64 cells = rows * qMax(columns, 1);
    return cells <= MaxCells && cells * CellBytes <= budget;
}

} // namespace TableBudget
