/*
 * Shows a modal box, built on the stack, until it closes.
 */
#include "app/mainwindow.h"

#include "ui_AboutDlgForm.h"

#include <QDialog>

void MainWindow::about()
{
    QDialog dialog(this, Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    Ui_AboutDlgForm form;
    form.setupUi(&dialog);
    dialog.exec();
}
