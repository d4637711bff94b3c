/*
 * Turns typed parameters and a button press into one selectionDone signal, which the main window
 * receives. The three direction diagrams share a helper that sends the angle and the bin width;
 * density sends its position in place of the angle, and velocity uses the double. Parameters a
 * diagram does not use go out as 0. A bad angle or position is replaced by its default and the
 * request still goes out, while a bad velocity interval stops it.
 */
#include "plot/cdiagramsdlg.h"

#include "app/dialogflags.h"
#include "app/formfit.h"
#include "app/mainwindow.h"

#include "ui_DiagramDlgForm.h"

#include <QCloseEvent>
#include <QMessageBox>

#include <cmath>

CDiagramsDlg::CDiagramsDlg(MainWindow *parent)
    : QDialog(parent, closeOnlyOnTopDialogFlags()),
      ui(std::make_unique<Ui_DiagramDlgForm>()), mainWindow(parent),
      defaultAngle(QStringLiteral("66")), defaultPosition(QStringLiteral("0"))
{
    ui->setupUi(this);
    padPushButtons(this);
    // The five request buttons of the three groups line up.
    const QList<QPushButton *> requests{ui->_histoButton, ui->_roseButton, ui->_circularButton,
                                        ui->_densityButton, ui->_velocityButton};
    // Two passes, because the largest minimum width must be known before it is given to the
    // buttons.
    int widest = 0;
    for (const QPushButton *button : requests)
        widest = qMax(widest, button->minimumWidth());
    for (QPushButton *button : requests)
        button->setMinimumWidth(widest);
    new LeastSize(this, QSize(344, 367));

    // Divisors of 180 only, so the bins always tile the full circle.
    for (int i = 1; i <= 180; ++i) {
        // A divisor of 180 divides 360 too: 10 gives 36 bins, whereas 7 would leave 3 degrees
        // over.
        if (180 % i == 0)
            ui->_rangeCombo1->addItem(QString::number(i));
    }
    // Looked up by text, since the row is not the width: 10 is the eighth divisor and sits at
    // index 7.
    ui->_rangeCombo1->setCurrentIndex(
            ui->_rangeCombo1->findText(QStringLiteral("10"),
                                       Qt::MatchExactly | Qt::MatchCaseSensitive));
    resetInputs();

    connect(ui->_histoButton, &QPushButton::clicked, this, &CDiagramsDlg::plotHistogram);
    connect(ui->_roseButton, &QPushButton::clicked, this, &CDiagramsDlg::plotRoseDiagram);
    connect(ui->_circularButton, &QPushButton::clicked, this, &CDiagramsDlg::plotCircularDiagram);
    connect(ui->_densityButton, &QPushButton::clicked, this, &CDiagramsDlg::plotDensityDiagram);
    connect(ui->_velocityButton, &QPushButton::clicked, this, &CDiagramsDlg::plotVelocityDiagram);

    connect(this, &CDiagramsDlg::selectionDone, mainWindow, &MainWindow::diagramSelected);
    connect(this, &CDiagramsDlg::dialogClosed, mainWindow, &MainWindow::digramsDialogClosed);
}

CDiagramsDlg::~CDiagramsDlg() = default;

// Restores the three edits; the bin width and the data table box keep their state.
void CDiagramsDlg::resetInputs()
{
    ui->_intEdit1->setText(defaultAngle);
    ui->_angleEdit2->setText(defaultPosition);
    ui->_rangeEdit3->setText(defaultInterval);
}

bool CDiagramsDlg::dataTableWanted() const
{
    // A partially checked box counts as no.
    return ui->_dataCBox->checkState() == Qt::Checked;
}

void CDiagramsDlg::requestDirectionDiagram(const QString &selection)
{
    const int rangeInterval = ui->_rangeCombo1->currentText().toInt();
    int angle = ui->_intEdit1->text().toInt();
    // toInt gives 0 for text that is no whole number, so "abc" and "12.5" fail this check as well.
    if (angle < 1 || angle > 260) {
        QMessageBox::information(this, QStringLiteral("Range error"),
                                 QStringLiteral("Interiour angle must be between 1 and 260 "
                                                "degrees. Setting default value"));
        // The edit is corrected along with the value sent: after typing 300 the user sees 66, and
        // 66 is requested.
        ui->_intEdit1->setText(defaultAngle);
        angle = defaultAngle.toInt();
    }
    emit selectionDone(selection, angle, rangeInterval, 0.0, dataTableWanted());
}

void CDiagramsDlg::plotHistogram()
{
    // This word alone tells the main window which of the three direction diagrams is meant.
    requestDirectionDiagram(QStringLiteral("histogram"));
}

void CDiagramsDlg::plotRoseDiagram()
{
    requestDirectionDiagram(QStringLiteral("rose"));
}

void CDiagramsDlg::plotCircularDiagram()
{
    requestDirectionDiagram(QStringLiteral("circular"));
}

void CDiagramsDlg::plotDensityDiagram()
{
    int position = ui->_angleEdit2->text().toInt();
    // Text that is no whole number reads as 0 and passes without a message, which equals the
    // default; 360 is refused and becomes 0.
    if (position < 0 || position > 359) {
        QMessageBox::information(this, QStringLiteral("Range error"),
                                 QStringLiteral("Only values from 0 to 359. Setting default "
                                                "value"));
        ui->_angleEdit2->setText(defaultPosition);
        position = defaultPosition.toInt();
    }
    emit selectionDone(QStringLiteral("density"), position, 0, 0.0, dataTableWanted());
}

void CDiagramsDlg::plotVelocityDiagram()
{
    bool ok = false;
    const double interval = ui->_rangeEdit3->text().toDouble(&ok);
    // "inf" and "nan" parse, but no bins can be made of them.
    if (!ok || !std::isfinite(interval) || !(interval > 0)) {
        QMessageBox::information(this, QStringLiteral("Range error"),
                                 QStringLiteral("Range error"));
        // No default is put in here: the typed text stays for the user to correct, and nothing is
        // sent.
        return;
    }
    emit selectionDone(QStringLiteral("velocity"), 0, 0, interval, dataTableWanted());
}

void CDiagramsDlg::closeEvent(QCloseEvent *event)
{
    // Escape only hides the dialog; the main window discards a hidden one
    // when it makes the next.
    emit dialogClosed();
    event->accept();
}
