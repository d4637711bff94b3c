#ifndef CPLOTSDLG_H
#define CPLOTSDLG_H

#include <QDialog>

#include <memory>

class MainWindow;
class Ui_PlotsDialog;

// Asks for the sector or circle of the field plots. It checks the values,
// stores them in the main window and then requests the plots, which the
// main window builds from the stored values. It stays open between
// requests.
class CPlotsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CPlotsDlg(MainWindow *parent);
    ~CPlotsDlg() override;

signals:
    void selectionDone(QString selection, int param1, int param2);
    void dialogClosed();

public slots:
    void plotSectorField();
    void plotCircularField();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<Ui_PlotsDialog> ui;
    MainWindow *mainWindow;
};

#endif // CPLOTSDLG_H
