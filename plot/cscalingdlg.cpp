#include "plot/cscalingdlg.h"

#include "app/dialogflags.h"
#include "plot/cplot.h"
#include "plot/editdialogsupport.h"

#include "ui_ScalingDialog.h"

#include <QCloseEvent>

#include <cmath>

namespace {

// "nan" and "inf" read as numbers, but no axis can be divided into such
// steps: they count as text that does not parse, that is automatic steps.
double readStep(const QString &text)
{
    const double step = text.toDouble();
    return std::isfinite(step) ? step : 0;
}

} // namespace

CScalingDlg::CScalingDlg(CPlot *plot, bool enableAxisFields)
    : QDialog(plot, closeOnlyDialogFlags()),
      ui(std::make_unique<Ui_ScalingDialog>()), plot(plot)
{
    ui->setupUi(this);

    connect(ui->applyButton, &QPushButton::clicked, this, &CScalingDlg::applySelection);
    connect(ui->cancelButton, &QPushButton::clicked, this, &CScalingDlg::closeDialog);
    connect(this, &CScalingDlg::replot, plot, &CPlot::replotData);

    if (!enableAxisFields) {
        for (QLineEdit *edit : {ui->xMinEdit, ui->xMaxEdit, ui->xStepsEdit, ui->yMinEdit,
                                ui->yMaxEdit, ui->yStepsEdit})
            edit->setEnabled(false);
    }

    updateFromPlot();
    ui->allCB->setText(EditDialogSupport::applyToAllCaption(plot->plotKind));
}

CScalingDlg::~CScalingDlg() = default;

void CScalingDlg::updateFromPlot()
{
    ui->xMinEdit->setText(QString::number(plot->xMin));
    ui->xMaxEdit->setText(QString::number(plot->xMax));
    ui->xStepsEdit->setText(QString::number(plot->xStep, 'g', 6));
    ui->yMinEdit->setText(QString::number(plot->yMin));
    ui->yMaxEdit->setText(QString::number(plot->yMax));
    ui->yStepsEdit->setText(QString::number(plot->yStep, 'g', 6));
    // The size on screen: the user may have resized the window since the
    // last drawing.
    ui->xSizeEdit->setText(QString::number(plot->width()));
    ui->ySizeEdit->setText(QString::number(plot->height()));
    ui->allCB->setChecked(false);
}

void CScalingDlg::applySelection()
{
    // Text that does not parse reads as 0, as everywhere in the program.
    plot->xMin = ui->xMinEdit->text().toInt();
    plot->xMax = ui->xMaxEdit->text().toInt();
    plot->xStep = readStep(ui->xStepsEdit->text());

    bool widthOk = false;
    bool heightOk = false;
    const int width = ui->xSizeEdit->text().toInt(&widthOk);
    const int height = ui->ySizeEdit->text().toInt(&heightOk);
    if (widthOk && heightOk && width >= 1 && height >= 1) {
        // A larger plot could not be drawn.
        plot->plotWidth = qMin(width, CPlot::MaxPlotSide);
        plot->plotHeight = qMin(height, CPlot::MaxPlotSide);
    } else {
        plot->plotWidth = 500;
        plot->plotHeight = 500;
    }

    plot->yMin = ui->yMinEdit->text().toInt();
    plot->yMax = ui->yMaxEdit->text().toInt();
    plot->yStep = readStep(ui->yStepsEdit->text());

    emit replot(ui->allCB->isChecked() ? ScalingToAll : ThisPlotOnly);
}

void CScalingDlg::closeDialog()
{
    close();
}

void CScalingDlg::reject()
{
    close();
}

void CScalingDlg::closeEvent(QCloseEvent *event)
{
    event->accept();
    EditDialogSupport::reportClosed(this, plot, plot->scalingDialog, &CPlot::scalingDialogClosed);
}
