/*
 * Holds empty bodies for import, processing, removal and the data tables: a call returns at once,
 * and the two filters leave the lists and track count passed to them unchanged.
 */
#include "app/mainwindow.h"

// Import, processing, removal and the data tables of the datasets.

void MainWindow::importData() {}
void MainWindow::initApplied() {}
void MainWindow::removeDatasetSlot() {}
void MainWindow::showOriginalData() {}
void MainWindow::showCurrentData() {}

void MainWindow::filterTracksByDistance(QList<double> &, QList<double> &, QList<int> &, int &,
                                        const QString &, double, double, int)
{
}

void MainWindow::filterTracksByVelocity(QList<double> &, QList<double> &, QList<int> &, int &,
                                        double, double, int, double)
{
}
