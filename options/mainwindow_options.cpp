#include "app/mainwindow.h"

// The plot options dialog's life cycle.

void MainWindow::plotOptionsSlot() {}
void MainWindow::plotOptionsDialogClosed() {}
