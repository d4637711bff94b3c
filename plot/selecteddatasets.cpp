/*
 * Hands each selected dataset, gathered from the window's hashes by list item, to a callback, and
 * filters out dialogs not on screen.
 */
#include "plot/selecteddatasets.h"

#include "app/mainwindow.h"
#include "datasets/datasetselection.h"

#include <QListWidget>

void forEachSelectedDataset(MainWindow *window, QWidget *reportParent,
                            const std::function<bool()> &before,
                            const std::function<void(QListWidgetItem *,
                                                     const LaunchedDataset &)> &open)
{
    const QList<QListWidgetItem *> selected =
            selectedDatasetsOrReport(window->datasetList, reportParent);
    // Asked once for the whole selection, and not at all when it is empty; false opens nothing.
    if (selected.isEmpty() || !before())
        return;

    for (QListWidgetItem *item : selected) {
        LaunchedDataset dataset;
        dataset.name = datasetName(item);
        dataset.points = window->currentDataHash.value(item);
        // A dataset without points is reported and skipped; the later ones still open.
        if (dataset.points.isEmpty()) {
            reportNotInitialized(item, reportParent);
            continue;
        }
        dataset.trackLengths = window->trackLengthHash.value(item);
        dataset.trackCount = window->trackCountHash.value(item, 0);
        open(item, dataset);
    }
}

// Null for a null or hidden dialog alike.
QWidget *shownDialog(QWidget *dialog)
{
    return dialog && dialog->isVisible() ? dialog : nullptr;
}
