#include "plot/cmarkingdlg.h"

#include "app/dialogflags.h"
#include "plot/colorswatch.h"
#include "plot/cplot.h"
#include "plot/editdialogsupport.h"

#include "ui_MarkingDialog.h"

#include <QCloseEvent>
#include <QColorDialog>

CMarkingDlg::CMarkingDlg(CPlot *plot)
    : QDialog(plot, closeOnlyDialogFlags()),
      ui(std::make_unique<Ui_MarkingDialog>()), plot(plot)
{
    ui->setupUi(this);
    showExactBackgroundColor(ui->color1Button);
    showExactBackgroundColor(ui->color2Button);

    connect(ui->applyButton, &QPushButton::clicked, this, &CMarkingDlg::applySelection);
    connect(ui->cancelButton, &QPushButton::clicked, this, &CMarkingDlg::closeDialog);
    connect(this, &CMarkingDlg::replot, plot, &CPlot::replotData);
    // Only the user's choice changes the widgets' states, not code setting
    // the index.
    connect(ui->MarkingCombo, QOverload<int>::of(&QComboBox::activated), this,
            &CMarkingDlg::indexChangedMarking);
    connect(ui->color1Button, &QPushButton::clicked, this, &CMarkingDlg::color1);
    connect(ui->color2Button, &QPushButton::clicked, this, &CMarkingDlg::color2);

    updateFromPlot();
    ui->allCB->setText(EditDialogSupport::applyToAllCaption(plot->plotKind));
}

CMarkingDlg::~CMarkingDlg() = default;

void CMarkingDlg::updateFromPlot()
{
    ui->MarkingEdit->setText(QString::number(plot->markingThreshold, 'g', 6));
    setWidgetBackgroundColor(ui->color1Button, plot->markingColor1);
    setWidgetBackgroundColor(ui->color2Button, plot->markingColor2);
    ui->MarkingCombo->setCurrentIndex(plot->markingMode);
    showModeState(plot->markingMode);
}

void CMarkingDlg::showModeState(int mode)
{
    const bool marking = mode != NoMarking;
    ui->color1Button->setEnabled(marking);
    ui->color2Button->setEnabled(marking);
    ui->markingWidget->setVisible(marking);

    // Only the modes that compare a value per track use the threshold.
    ui->MarkingEdit->setEnabled(mode > MarkLeftRight);

    ui->unitLB->clear();
    if (mode == MarkAccumulated || mode == MarkEuclid) {
        ui->unitLB->setText(QLatin1Char('[') + plot->datasetLengthUnit + QLatin1Char(']'));
    } else if (mode == MarkFasterSlower) {
        ui->unitLB->setText(QLatin1Char('[') + plot->datasetLengthUnit + QLatin1Char('/')
                            + plot->datasetTimeUnit + QLatin1Char(']'));
    }
}

void CMarkingDlg::indexChangedMarking(int index)
{
    showModeState(index);
}

void CMarkingDlg::color1()
{
    chooseColor(ui->color1Button);
}

void CMarkingDlg::color2()
{
    chooseColor(ui->color2Button);
}

void CMarkingDlg::chooseColor(QWidget *button)
{
    // A cancelled colour dialog gives an invalid colour, which changes nothing.
    const QColor chosen = QColorDialog::getColor(getWidgetBackgroundColor(button), nullptr);
    setWidgetBackgroundColor(button, chosen);
}

void CMarkingDlg::setWidgetBackgroundColor(QWidget *widget, QColor color)
{
    if (color.isValid())
        widget->setStyleSheet(QLatin1String("background-color:") + color.name());
}

QColor CMarkingDlg::getWidgetBackgroundColor(QWidget *widget)
{
    // The palette follows the style sheet only once the widget is polished;
    // a dialog that was never shown must still read its pending colours.
    widget->ensurePolished();
    return widget->palette().color(QPalette::Button);
}

void CMarkingDlg::applySelection()
{
    plot->markingMode = MarkingMode(ui->MarkingCombo->currentIndex());
    // Read in every mode, also from the disabled edit; no number reads as 0.
    plot->markingThreshold = ui->MarkingEdit->text().toDouble();
    // Also while the colour row is hidden.
    plot->markingColor1 = getWidgetBackgroundColor(ui->color1Button);
    plot->markingColor2 = getWidgetBackgroundColor(ui->color2Button);

    emit replot(ui->allCB->isChecked() ? MarkingToAll : ThisPlotOnly);
}

void CMarkingDlg::closeDialog()
{
    close();
}

void CMarkingDlg::reject()
{
    close();
}

void CMarkingDlg::closeEvent(QCloseEvent *event)
{
    event->accept();
    EditDialogSupport::reportClosed(this, plot, plot->markingDialog, &CPlot::markingDialogClosed);
}
