#include "app/mainwindow.h"

#include <QListWidget>

// The dataset list's context menu and selection.

void MainWindow::clickedListView(const QPoint &) {}
void MainWindow::listViewitemClicked() {}

QList<QListWidgetItem *> MainWindow::selectedDatasets()
{
    return datasetList->selectedItems();
}
