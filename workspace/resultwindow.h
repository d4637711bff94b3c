#ifndef RESULTWINDOW_H
#define RESULTWINDOW_H

#include "workspace/cworkspacewidget.h"

#include <QWidget>

class QIODevice;
class QTableWidget;

// A read-only table above a "Save table" button. Creators fill `table`.
class ResultWindow : public QWidget, public CWorkspaceWidget
{
    Q_OBJECT

public:
    explicit ResultWindow(QWidget *parent);
    ~ResultWindow() override;

    int widgetKind() override;

    QTableWidget *table;

public slots:
    void saveBtnClicked();
};

// Writes a table as tab-separated text with CR LF line ends, every line
// starting with a tab; false when the device took not all of it.
bool writeResultTable(const QTableWidget *table, QIODevice *device);

#endif // RESULTWINDOW_H
