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


void MainWindow::keyPressEvent(QKeyEvent *event)
{
    QMainWindow::keyPressEvent(event);
}
