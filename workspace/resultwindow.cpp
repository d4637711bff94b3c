#include "workspace/resultwindow.h"

#include "workspace/savefile.h"

#include <QFileDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTextStream>
#include <QVBoxLayout>

ResultWindow::ResultWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    auto *saveButton = new QPushButton(QStringLiteral("Save table"));
    saveButton->setObjectName(QStringLiteral("saveButton"));
    auto *layout = new QVBoxLayout;
    table = new QTableWidget;
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(table);
    layout->addWidget(saveButton);
    connect(saveButton, &QPushButton::clicked, this, &ResultWindow::saveBtnClicked);
    setLayout(layout);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(380, 300);
}

ResultWindow::~ResultWindow() = default;

int ResultWindow::widgetKind()
{
    return TableWindow;
}

void ResultWindow::saveBtnClicked()
{
    const QString fileName = QFileDialog::getSaveFileName(this, tr("Save table"), QString(),
                                                          tr(".txt (*.txt)"));
    saveFileOrReport(this, fileName,
                     [this](QIODevice *device) { return writeResultTable(table, device); });
}

bool writeResultTable(const QTableWidget *table, QIODevice *device)
{
    const int rows = table->rowCount();
    const int columns = table->columnCount();
    QTextStream out(device);
    out.setCodec("System");

    auto endField = [&out, columns](int column) {
        out << (column == columns - 1 ? "\r\n" : "\t");
    };

    out << '\t';
    for (int column = 0; column < columns; ++column) {
        if (const QTableWidgetItem *header = table->horizontalHeaderItem(column))
            out << header->text();
        endField(column);
    }
    for (int row = 0; row < rows; ++row) {
        out << '\t';
        for (int column = 0; column < columns; ++column) {
            if (const QTableWidgetItem *cell = table->item(row, column))
                out << cell->data(Qt::DisplayRole).toString();
            endField(column);
        }
    }
    out.flush();
    return out.status() == QTextStream::Ok;
}
