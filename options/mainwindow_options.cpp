#include "app/mainwindow.h"

#include "options/cplotdlg.h"

// The plot options dialog's life cycle.

void MainWindow::plotOptionsSlot()
{
    // Its application modality keeps a second one from being asked for;
    // should one still be held, it goes before the new one.
    delete plotOptionsDlg;
    plotOptionsDlg = new CPlotDlg(this);
    plotOptionsDlg->show();
}

void MainWindow::plotOptionsDialogClosed()
{
    if (!plotOptionsDlg)
        return;
    // This runs inside the dialog's own close event.
    plotOptionsDlg->deleteLater();
    plotOptionsDlg = nullptr;
}
