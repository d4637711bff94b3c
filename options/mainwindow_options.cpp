#include "app/mainwindow.h"

#include "app/helddialog.h"
#include "options/cplotdlg.h"

// The plot options dialog's life cycle.

void MainWindow::plotOptionsSlot()
{
    // Its application modality keeps a second one from being asked for;
    // should one still be held, it goes before the new one.
    openHeldDialog(plotOptionsDlg, this);
}

void MainWindow::plotOptionsDialogClosed()
{
    releaseHeldDialog(plotOptionsDlg);
}
