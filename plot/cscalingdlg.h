#ifndef CSCALINGDLG_H
#define CSCALINGDLG_H

#include <QDialog>

#include <memory>

class CPlot;
class Ui_ScalingDialog;

// Axis ranges, axis steps and window size of one plot. "Apply" writes them
// into the plot and has it redrawn, alone or with every open window of its
// kind; the plot discards the dialog once it has closed.
class CScalingDlg : public QDialog
{
    Q_OBJECT

public:
    CScalingDlg(CPlot *plot, bool enableAxisFields);
    ~CScalingDlg() override;

    void updateFromPlot();

signals:
    void replot(int allPlots);

public slots:
    void applySelection();
    void closeDialog();
    // Escape ends the dialog as "Close" does, so the plot learns of it.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<Ui_ScalingDialog> ui;
    CPlot *plot;
};

#endif // CSCALINGDLG_H
