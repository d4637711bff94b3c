#include "datasets/datasetselection.h"

#include <QListWidget>
#include <QMessageBox>

QList<QListWidgetItem *> selectedDatasetsOrReport(QListWidget *list, QWidget *parent)
{
    if (list->count() == 0) {
        QMessageBox::information(parent, QString(), QStringLiteral("No dataset imported"));
        return {};
    }
    const QList<QListWidgetItem *> selected = list->selectedItems();
    if (selected.isEmpty())
        QMessageBox::information(parent, QString(), QStringLiteral("No dataset selected"));
    return selected;
}
