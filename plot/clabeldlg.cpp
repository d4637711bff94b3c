/*
 * Copies a plot's three titles into edits and, on "Apply", back into the plot, followed by a
 * redraw request. Closing by button, Escape or window frame ends in closeEvent, which reports to
 * the plot.
 */
#include "plot/clabeldlg.h"

#include "app/dialogflags.h"
#include "plot/cplot.h"
#include "plot/editdialogsupport.h"

#include "ui_LabelDialog.h"

#include <QCloseEvent>

CLabelDlg::CLabelDlg(CPlot *plot)
    : QDialog(plot, closeOnlyDialogFlags()),
      ui(std::make_unique<Ui_LabelDialog>()), plot(plot)
{
    ui->setupUi(this);

    connect(ui->applyButton, &QPushButton::clicked, this, &CLabelDlg::applySelection);
    connect(ui->cancelButton, &QPushButton::clicked, this, &CLabelDlg::closeDialog);
    connect(this, &CLabelDlg::replot, plot, &CPlot::replotData);

    updateFromPlot();
    ui->allCB->setText(EditDialogSupport::applyToAllCaption(plot->plotKind));
}

CLabelDlg::~CLabelDlg() = default;

void CLabelDlg::updateFromPlot()
{
    ui->xaxisTitleEdit->setText(plot->xAxisTitle);
    ui->yaxisTitleEdit->setText(plot->yAxisTitle);
    ui->plotTitleEdit->setText(plot->plotTitle);
}

void CLabelDlg::applySelection()
{
    // Taken as typed: blanks stay, an empty edit clears the title.
    plot->xAxisTitle = ui->xaxisTitleEdit->text();
    plot->yAxisTitle = ui->yaxisTitleEdit->text();
    plot->plotTitle = ui->plotTitleEdit->text();

    // The titles must be stored before this signal: replotData draws from the plot and passes the
    // plot's own title members on to the other windows.
    emit replot(ui->allCB->isChecked() ? LabelsToAll : ThisPlotOnly);
}

void CLabelDlg::closeDialog()
{
    close();
}

void CLabelDlg::reject()
{
    // close() sends the close event, and closeEvent is where the plot is told.
    close();
}

void CLabelDlg::closeEvent(QCloseEvent *event)
{
    event->accept();
    EditDialogSupport::reportClosed(this, plot, plot->labelDialog, &CPlot::labelDialogClosed);
}
