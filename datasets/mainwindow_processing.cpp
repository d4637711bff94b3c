/*
 * Processes each selected dataset and keeps the results in the main window's hashes, keyed by list
 * item. initApplied() passes the form's last applied settings and the imported rows to
 * processTrackRows(), replaces the item's earlier results and colours it green when points came
 * out, red when none did. The imported rows stay as they are, so a dataset can be processed again
 * with other settings. The two filter methods only hand their arguments on to TrackFilters.
 */
#include "app/mainwindow.h"

#include "datasets/datasetselection.h"
#include "datasets/initialisation.h"
#include "datasets/processing.h"
#include "datasets/trackfilters.h"

#include <QListWidget>
#include <QMessageBox>

// Processing of the selected datasets under the set-up form's settings.

namespace {

QString noTracksMessage(const ProcessedDataset &result, const QListWidgetItem *item,
                        int rowCount)
{
    const QString points = QString::number(result.refusedPoints);
    // Without a default label a compiler can warn about a refusal that has no case; such a value
    // gets the general text below.
    switch (result.refusal) {
    case ProcessingRefusal::SpansOverlap:
        // One arg() call fills all the places at once, so a "%2" inside a file name is not taken
        // for a place to fill.
        return QStringLiteral("The tracks of %1 would hold %2 points, far more than the file's "
                              "%3 rows: the rows of each track must stand together in the file.")
                .arg(item->text(), points, QString::number(rowCount));
    case ProcessingRefusal::TooManyPoints:
        return QStringLiteral("The tracks of %1 would hold %2 points, more than one dataset "
                              "can hold.").arg(item->text(), points);
    case ProcessingRefusal::None:
        break;
    }
    return QStringLiteral("No tracks available for the given values");
}

} // namespace

void MainWindow::initApplied()
{
    const QList<QListWidgetItem *> selected = selectedDatasetsOrReport(datasetList, this);
    if (selected.isEmpty())
        return;

    for (QListWidgetItem *item : selected) {
        const DatasetSettings settings = initialisation->getSettings();
        // Kept even when no track is left, so the form shows what was tried.
        settingsHash.insert(item, settings);

        const TrackRows rows = originalDataHash.value(item);
        const ProcessedDataset result = processTrackRows(rows, settings);
        // Inserted even when empty: this drops the points of an earlier run, and showCurrentData()
        // reports a dataset without points as not initialized.
        currentDataHash.insert(item, result.tracks.points);
        lengthUnitHash.insert(item, result.lengthUnit);
        timeUnitHash.insert(item, result.timeUnit);
        calibrationHash.insert(item, result.calibration);
        timeIntervalHash.insert(item, result.timeInterval);
        trackLengthHash.insert(item, result.tracks.trackLengths);
        trackCountHash.insert(item, result.tracks.trackCount);

        if (result.tracks.points.isEmpty()) {
            item->setForeground(QColor(Qt::red));
            // Four integers make a row, so 4000 values count as 1000 rows.
            QMessageBox::information(this, QString(),
                                     noTracksMessage(result, item, rows.size() / 4));
        } else {
            item->setForeground(QColor(Qt::green));
        }
    }

    // The field plots are steered from the main window's keys.
    setFocus(Qt::OtherFocusReason);
}

// The lists and the count are references, so what the filter changes is changed in the caller's
// own.
void MainWindow::filterTracksByDistance(QList<double> &xValues, QList<double> &yValues,
                                        QList<int> &trackLengths, int &trackCount,
                                        const QString &kind, double from, double to, int mode)
{
    TrackFilters::byDistance(xValues, yValues, trackLengths, trackCount, kind, from, to, mode);
}

void MainWindow::filterTracksByVelocity(QList<double> &xValues, QList<double> &yValues,
                                        QList<int> &trackLengths, int &trackCount,
                                        double from, double to, int mode, double timeInterval)
{
    TrackFilters::byVelocity(xValues, yValues, trackLengths, trackCount, from, to, mode,
                             timeInterval);
}
