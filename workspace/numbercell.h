#ifndef NUMBERCELL_H
#define NUMBERCELL_H

#include "measures/celltext.h"

#include <QTableWidgetItem>

// A table cell that keeps its number and makes the text when it is read:
// a table of a million points holds four million cells, and few are ever
// shown. The text is the one a text cell would hold; a text set later wins.
template <typename Number>
class NumberCell : public QTableWidgetItem
{
public:
    explicit NumberCell(Number number)
        : QTableWidgetItem(UserType), number(number)
    {
    }

    QTableWidgetItem *clone() const override { return new NumberCell(*this); }

    QVariant data(int role) const override
    {
        const QVariant stored = QTableWidgetItem::data(role);
        if (stored.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return stored;
        return cellText(number);
    }

private:
    Number number;
};

#endif // NUMBERCELL_H
