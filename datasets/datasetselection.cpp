/*
 * Turns the dataset list's selection into work for a caller and shows the message when there is
 * none, so an empty return means the user has already been told.
 */
#include "datasets/datasetselection.h"

#include <QFileInfo>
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

QString datasetName(const QListWidgetItem *item)
{
    // fileName() keeps what follows the last slash: "runs/a.txt" gives "a.txt".
    return QFileInfo(item->text()).fileName();
}

void reportNotInitialized(const QListWidgetItem *item, QWidget *parent)
{
    QMessageBox::information(parent, QString(), QStringLiteral("Dataset ") + datasetName(item)
                             + QStringLiteral(" not initialized"));
}
