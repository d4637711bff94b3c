/*
 * Gives each selected dataset its own non-modal window, filled from the main window's per-item
 * hashes: settings and units first, then points and track data.
 */
#include "app/mainwindow.h"

#include "datasets/datasetselection.h"
#include "statistics/cinfodlg.h"

#include <QListWidget>

// One measured-values window per selected dataset. Unlike the statistics,
// the first dataset that is not initialised ends the whole request.
void MainWindow::showDataInformation()
{
    const QList<QListWidgetItem *> selected = selectedDatasetsOrReport(datasetList, this);
    for (QListWidgetItem *item : selected) {
        const QList<double> points = currentDataHash.value(item);
        // A missing hash entry reads as an empty list, so it counts as not initialised. With three
        // datasets selected and the second empty, the first window stays open and the third is not
        // looked at.
        if (points.isEmpty()) {
            reportNotInitialized(item, this);
            return;
        }

        auto *window = new CInfoDlg(this);
        window->setWindowTitle(QStringLiteral("Measured values for ") + datasetName(item));
        window->setWindowModality(Qt::NonModal);
        window->showSettings(settingsHash.value(item), lengthUnitHash.value(item),
                             timeUnitHash.value(item));
        window->computeValues(points, trackLengthHash.value(item),
                              trackCountHash.value(item, 0), timeIntervalHash.value(item, 0));
        addWorkspaceWindow(window);
        window->show();
    }
}
