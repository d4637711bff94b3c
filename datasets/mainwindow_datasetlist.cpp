#include "app/mainwindow.h"

#include "datasets/initialisation.h"

#include <QCursor>
#include <QListWidget>
#include <QMenu>

// The dataset list's context menu and selection.

void MainWindow::clickedListView(const QPoint &pos)
{
    if (!datasetList->itemAt(pos))
        return;

    // The toolbar's own actions, so an entry works exactly as its button.
    QMenu menu(this);
    menu.addAction(plotAct);
    menu.addAction(plotSectorAct);
    menu.addAction(diagramAct);
    menu.addAction(informationAct);
    menu.addAction(statAct);
    menu.addAction(removeAct);
    menu.exec(QCursor::pos());
}

void MainWindow::listViewitemClicked()
{
    const QList<QListWidgetItem *> selected = datasetList->selectedItems();
    // value() adds no entry for a dataset that was never set up; its empty
    // list shows the form's defaults.
    initialisation->showDatasetSettings(selected.isEmpty() ? DatasetSettings()
                                                           : settingsHash.value(selected.first()));
}

QList<QListWidgetItem *> MainWindow::selectedDatasets()
{
    return datasetList->selectedItems();
}
