#include "plot/cdiagramsdlg.h"

#include "app/mainwindow.h"

#include <QCloseEvent>

CDiagramsDlg::CDiagramsDlg(MainWindow *parent)
    : QDialog(parent), mainWindow(parent)
{
}

void CDiagramsDlg::closeEvent(QCloseEvent *event)
{
    emit dialogClosed();
    QDialog::closeEvent(event);
}
