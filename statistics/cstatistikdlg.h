#ifndef CSTATISTIKDLG_H
#define CSTATISTIKDLG_H

#include <QDialog>

#include <memory>

class MainWindow;
class Ui_statDialog;

// Offers the track and slice series and the two Rayleigh tests. It computes
// nothing: each button sends its request to the main window, which opens
// the tables. Only the Rayleigh test's distance threshold is checked here.
class CStatistikDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CStatistikDlg(MainWindow *parent);
    ~CStatistikDlg() override;

signals:
    void selectionDone(QString selection, int param1, double param2);
    void dialogClosed();

public slots:
    void veloTrackSeriesClicked();
    void distTrackSeriesClicked();
    void fmiTrackSeriesClicked();
    void directTrackSeriesClicked();
    void computeRayleighTestClicked();
    void computeRayleighVectorTestClicked();
    void fmiSliceSeriesClicked();
    void directSliceSeriesClicked();
    void angleTrackSeriesClicked();
    void comSliceSeriesClicked();
    void indexChangedMarking(int index);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    int endpointMode = 0;   // a RayleighPointMode, chosen in distCB
    std::unique_ptr<Ui_statDialog> ui;
    MainWindow *mainWindow = nullptr;
};

#endif // CSTATISTIKDLG_H
