#ifndef CDIAGRAMSDLG_H
#define CDIAGRAMSDLG_H

#include <QDialog>
#include <QString>

#include <memory>

class MainWindow;
class Ui_DiagramDlgForm;

// Asks for one of the five diagrams of the selected datasets. It checks
// the typed parameters, repairs an out-of-range angle with its default and
// sends one request per button press; the main window computes. It stays
// open between requests.
class CDiagramsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CDiagramsDlg(MainWindow *parent);
    ~CDiagramsDlg() override;

    void resetInputs();

signals:
    void selectionDone(QString selection, int param1, int param2, double param3,
                       bool dataTable);
    void dialogClosed();

public slots:
    void plotHistogram();
    void plotRoseDiagram();
    void plotCircularDiagram();
    void plotDensityDiagram();
    void plotVelocityDiagram();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void requestDirectionDiagram(const QString &selection);
    bool dataTableWanted() const;

    std::unique_ptr<Ui_DiagramDlgForm> ui;
    MainWindow *mainWindow;
    QString defaultAngle;
    QString defaultPosition;
    QString defaultInterval;
};

#endif // CDIAGRAMSDLG_H
