#ifndef RESULTWINDOW_H
#define RESULTWINDOW_H

#include "workspace/cworkspacewidget.h"

#include <QWidget>

class QAbstractItemModel;
class QIODevice;
class QTableView;
class QTableWidget;

// A read-only table above a "Save table" button. Creators fill `table`,
// or hand a model of their own to the second constructor.
class ResultWindow : public QWidget, public CWorkspaceWidget
{
    Q_OBJECT

public:
    explicit ResultWindow(QWidget *parent);
    // Shows `model`, which the window takes over, in a table view instead
    // of `table` (which is then null): for tables too large to hold an item
    // per cell. The model's rows must not exceed maxModelRows().
    ResultWindow(QWidget *parent, QAbstractItemModel *model);
    ~ResultWindow() override;

    int widgetKind() override;

    // The table shown: `table`, or the view over the model.
    QTableView *view() const { return tableView; }

    // How many rows a table view can lay out: the heights of its rows, in
    // pixels, must add up to an int.
    static qint64 maxModelRows();

    QTableWidget *table = nullptr;

public slots:
    void saveBtnClicked();

private:
    void setUp(QTableView *view);

    QTableView *tableView = nullptr;
};

// Writes a table as tab-separated text with CR LF line ends, every line
// starting with a tab; false when the device took not all of it.
bool writeResultTable(const QTableWidget *table, QIODevice *device);
// The same for a model: its horizontal header texts and its cells' display
// texts, row by row as they are read.
bool writeResultTable(const QAbstractItemModel *model, QIODevice *device);

#endif // RESULTWINDOW_H
