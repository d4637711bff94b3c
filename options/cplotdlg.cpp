#include "options/cplotdlg.h"

#include "app/mainwindow.h"

#include <QCloseEvent>

CPlotDlg::CPlotDlg(MainWindow *parent)
    : QDialog(parent), mainWindow(parent)
{
}

void CPlotDlg::closeEvent(QCloseEvent *event)
{
    emit dialogClosed();
    QDialog::closeEvent(event);
}
