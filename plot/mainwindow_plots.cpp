#include "app/mainwindow.h"

#include <QKeyEvent>

// Plot and diagram launchers, field steering and apply-to-all.

void MainWindow::plotData() {}
void MainWindow::plotSelected(QString, int, int) {}
void MainWindow::plotCircularFieldData() {}
void MainWindow::plotSectorFieldData() {}
void MainWindow::showPlotFeatures() {}
void MainWindow::plotsDialogClosed() {}
void MainWindow::showDiagramFeatures() {}
void MainWindow::digramsDialogClosed() {}
void MainWindow::diagramSelected(QString, int, int, double, bool) {}
void MainWindow::findMaxClicked(int) {}
void MainWindow::resetFindMax() {}
void MainWindow::updateSectorCounts() {}

void MainWindow::applyMarkingToAll(int, double, QColor, QColor, int) {}
void MainWindow::applyLabelsToAll(QString, QString, QString, int) {}
void MainWindow::applyScalingToAll(int, int, double, int, int, double, int, int, int) {}
void MainWindow::applyPlotSettingsToAll() {}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    QMainWindow::keyPressEvent(event);
}
