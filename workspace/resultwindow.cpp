/*
 * Shows a read-only table in a window of its own and writes such a table out as tab-separated
 * text. Both constructors end in setUp(), which adds the button and records the view. Only the
 * first one sets `table`, so a null `table` later tells the save step to read through the view's
 * model. Either way the text comes from writeTable(), which is handed one function for headers and
 * one for cells.
 */
#include "workspace/resultwindow.h"

#include "workspace/savefile.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTextStream>
#include <QVBoxLayout>

#include <climits>

ResultWindow::ResultWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    table = new QTableWidget;
    setUp(table);
}

ResultWindow::ResultWindow(QWidget *parent, QAbstractItemModel *model)
    : QWidget(parent, Qt::Window)
{
    auto *view = new QTableView;
    // A view does not own the model set on it; as the view's child, the model is deleted along
    // with it.
    model->setParent(view);
    view->setModel(model);
    setUp(view);
}

ResultWindow::~ResultWindow() = default;

void ResultWindow::setUp(QTableView *view)
{
    tableView = view;
    auto *saveButton = new QPushButton(QStringLiteral("Save table"));
    saveButton->setObjectName(QStringLiteral("saveButton"));
    auto *layout = new QVBoxLayout;
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(view);
    layout->addWidget(saveButton);
    connect(saveButton, &QPushButton::clicked, this, &ResultWindow::saveBtnClicked);
    setLayout(layout);
    // Closing the window deletes it together with its table, so a pointer kept elsewhere is dead
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(380, 300);
}

int ResultWindow::widgetKind()
{
    return TableWindow;
}

qint64 ResultWindow::maxModelRows()
{
    // Every row of a new view starts at the header's default height.
    const QHeaderView rows(Qt::Vertical);
    // With a default height of 30 pixels this gives 2147483647 / 30 = 71582788 rows. qMax keeps a
    // height of zero from dividing.
    return INT_MAX / qMax(rows.defaultSectionSize(), 1);
}

void ResultWindow::saveBtnClicked()
{
    const QString fileName = QFileDialog::getSaveFileName(this, tr("Save table"), QString(),
                                                          tr(".txt (*.txt)"));
    saveFileOrReport(this, fileName, [this](QIODevice *device) {
        return table ? writeResultTable(table, device)
                     : writeResultTable(tableView->model(), device);
    });
}

namespace {

// The file's lines from a table of rows x columns whose texts header(c) and
// cell(r, c) give.
template <typename Header, typename Cell>
bool writeTable(QIODevice *device, int rows, int columns, Header header, Cell cell)
{
    QTextStream out(device);
    out.setCodec("System");

    // Tabs separate fields and the last field ends the line: headers A and B give tab, A, tab, B,
    // CR LF, the first tab being the one written ahead of each line.
    auto endField = [&out, columns](int column) {
        out << (column == columns - 1 ? "\r\n" : "\t");
    };

    out << '\t';
    for (int column = 0; column < columns; ++column) {
        out << header(column);
        endField(column);
    }
    for (int row = 0; row < rows; ++row) {
        out << '\t';
        for (int column = 0; column < columns; ++column) {
            out << cell(row, column);
            endField(column);
        }
    }
    // The stream buffers its text, so a failed write may show only once that is flushed; the
    // status is read after it for this reason.
    out.flush();
    return out.status() == QTextStream::Ok;
}

} // namespace

bool writeResultTable(const QTableWidget *table, QIODevice *device)
{
    return writeTable(
            device, table->rowCount(), table->columnCount(),
            [table](int column) {
                const QTableWidgetItem *header = table->horizontalHeaderItem(column);
                return header ? header->text() : QString();
            },
            [table](int row, int column) {
                // A cell or header that was never set has no item. It yields an empty text, so the
                // columns after it keep their place.
                const QTableWidgetItem *cell = table->item(row, column);
                return cell ? cell->data(Qt::DisplayRole).toString() : QString();
            });
}

bool writeResultTable(const QAbstractItemModel *model, QIODevice *device)
{
    return writeTable(
            device, model->rowCount(), model->columnCount(),
            [model](int column) {
                return model->headerData(column, Qt::Horizontal).toString();
            },
            [model](int row, int column) {
                return model->index(row, column).data().toString();
            });
}
