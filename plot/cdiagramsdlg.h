#ifndef CDIAGRAMSDLG_H
#define CDIAGRAMSDLG_H

#include <QDialog>

class MainWindow;

class CDiagramsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CDiagramsDlg(MainWindow *parent);

signals:
    void dialogClosed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    MainWindow *mainWindow;
};

#endif // CDIAGRAMSDLG_H
