#ifndef CSTATISTIKDLG_H
#define CSTATISTIKDLG_H

#include <QDialog>

class MainWindow;

class CStatistikDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CStatistikDlg(MainWindow *parent);

signals:
    void dialogClosed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    MainWindow *mainWindow;
};

#endif // CSTATISTIKDLG_H
