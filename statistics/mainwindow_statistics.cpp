#include "app/mainwindow.h"

// Statistics requests and measured values.

void MainWindow::statistikSlot() {}
void MainWindow::statDialogClosed() {}
void MainWindow::statSelected(QString, int, double) {}
