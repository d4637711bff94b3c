#ifndef CPLOTDLG_H
#define CPLOTDLG_H

#include <QDialog>

class MainWindow;

class CPlotDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CPlotDlg(MainWindow *parent);

signals:
    void dialogClosed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    MainWindow *mainWindow;
};

#endif // CPLOTDLG_H
