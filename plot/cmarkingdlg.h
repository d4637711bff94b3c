#ifndef CMARKINGDLG_H
#define CMARKINGDLG_H

#include <QColor>
#include <QDialog>

#include <memory>

class CPlot;
class Ui_MarkingDialog;

// How one plot colours its tracks: the marking mode, its threshold and the
// two colours. Until "Apply" the pending values live only in the widgets,
// the colours as the style sheets of the two colour buttons.
class CMarkingDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CMarkingDlg(CPlot *plot);
    ~CMarkingDlg() override;

    void updateFromPlot();

signals:
    void replot(int allPlots);

public slots:
    void applySelection();
    void closeDialog();
    void indexChangedMarking(int index);
    void color1();
    void color2();
    void setWidgetBackgroundColor(QWidget *widget, QColor color);
    QColor getWidgetBackgroundColor(QWidget *widget);
    // Escape ends the dialog as "Close" does, so the plot learns of it.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showModeState(int mode);
    void chooseColor(QWidget *button);

    std::unique_ptr<Ui_MarkingDialog> ui;
    CPlot *plot;
};

#endif // CMARKINGDLG_H
