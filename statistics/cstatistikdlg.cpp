#include "statistics/cstatistikdlg.h"

#include "app/mainwindow.h"

#include <QCloseEvent>

CStatistikDlg::CStatistikDlg(MainWindow *parent)
    : QDialog(parent), mainWindow(parent)
{
}

void CStatistikDlg::closeEvent(QCloseEvent *event)
{
    emit dialogClosed();
    QDialog::closeEvent(event);
}
