#ifndef CPLOTSDLG_H
#define CPLOTSDLG_H

#include <QDialog>

class MainWindow;

class CPlotsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CPlotsDlg(MainWindow *parent);

signals:
    void dialogClosed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    MainWindow *mainWindow;
};

#endif // CPLOTSDLG_H
