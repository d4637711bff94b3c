/*
 * Gives three diagram functions of MainWindow empty bodies that ignore their arguments.
 */
#include "app/mainwindow.h"

// Diagram launchers.

void MainWindow::showDiagramFeatures() {}
void MainWindow::digramsDialogClosed() {}
void MainWindow::diagramSelected(QString, int, int, double, bool) {}
