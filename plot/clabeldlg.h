#ifndef CLABELDLG_H
#define CLABELDLG_H

#include <QDialog>

#include <memory>

class CPlot;
class Ui_LabelDialog;

// The plot title and the two axis titles of one plot. "Apply" writes them
// into the plot and has it redrawn, alone or with every open window of its
// kind; the plot discards the dialog once it has closed.
class CLabelDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CLabelDlg(CPlot *plot);
    ~CLabelDlg() override;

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
    std::unique_ptr<Ui_LabelDialog> ui;
    CPlot *plot;
};

#endif // CLABELDLG_H
