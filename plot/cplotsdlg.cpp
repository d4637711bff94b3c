#include "plot/cplotsdlg.h"

#include "app/mainwindow.h"

#include <QCloseEvent>

CPlotsDlg::CPlotsDlg(MainWindow *parent)
    : QDialog(parent), mainWindow(parent)
{
}

void CPlotsDlg::closeEvent(QCloseEvent *event)
{
    emit dialogClosed();
    QDialog::closeEvent(event);
}
