/*
 * Passes the sector or circle entered by the user on to the main window, whose stored values also
 * fill the fields at the start. Each plot slot reads its fields, replaces a value out of range by
 * 10 after a message, and stores the result before it emits selectionDone. That order must stay,
 * because the connected main window slot reads the stored values.
 */
#include "plot/cplotsdlg.h"

#include "app/dialogflags.h"
#include "app/formfit.h"
#include "app/mainwindow.h"

#include "ui_PlotsDialog.h"

#include <QCloseEvent>
#include <QListWidgetItem>
#include <QMessageBox>

CPlotsDlg::CPlotsDlg(MainWindow *parent)
    : QDialog(parent, closeOnlyOnTopDialogFlags()),
      ui(std::make_unique<Ui_PlotsDialog>()), mainWindow(parent)
{
    ui->setupUi(this);
    padPushButtons(this);

    for (int angle = 1; angle <= 180; ++angle)
        ui->_interiourCB->addItem(QString::number(angle));
    // The angle is looked up by its text, as index and angle differ by one. An angle outside 1 to
    // 180 is not found, and the resulting index -1 leaves the box without a selection.
    ui->_interiourCB->setCurrentIndex(
            ui->_interiourCB->findText(QString::number(mainWindow->sectorAngle),
                                       Qt::MatchExactly | Qt::MatchCaseSensitive));
    ui->_radiusEdit->setText(QString::number(mainWindow->circleRadius));
    ui->_positionEdit->setText(QString::number(mainWindow->sectorPosition));

    // One bracketed unit per selected dataset; value() leaves the store as
    // it is for a dataset that was never processed.
    QString units;
    for (QListWidgetItem *item : mainWindow->selectedDatasets())
        units += QLatin1Char('[') + mainWindow->lengthUnitHash.value(item) + QLatin1Char(']');
    ui->radiusUnitLB->setText(units);

    connect(ui->_plotSectorFieldBtn, &QPushButton::clicked, this, &CPlotsDlg::plotSectorField);
    connect(ui->_plotCircularFieldBtn, &QPushButton::clicked,
            this, &CPlotsDlg::plotCircularField);
    connect(this, &CPlotsDlg::selectionDone, mainWindow, &MainWindow::plotSelected);
    connect(this, &CPlotsDlg::dialogClosed, mainWindow, &MainWindow::plotsDialogClosed);
}

CPlotsDlg::~CPlotsDlg() = default;

void CPlotsDlg::plotSectorField()
{
    const int angle = ui->_interiourCB->currentText().toInt();
    mainWindow->sectorAngle = angle;

    // Text that is no whole number reads as 0, which is a valid position and passes without a
    // message.
    int position = ui->_positionEdit->text().toInt();
    if (position < 0 || position > 359) {
        QMessageBox::information(this, QStringLiteral("Range error"),
                                 QStringLiteral("Position must be between 0 and 359 degrees."));
        ui->_positionEdit->setText(QStringLiteral("10"));
        position = 10;
    }
    mainWindow->sectorPosition = position;

    // The main window builds the plots from the values stored above.
    emit selectionDone(QStringLiteral("sectorField"), angle, position);
}

void CPlotsDlg::plotCircularField()
{
    // Here unreadable text also reads as 0 but fails the test below, so the radius becomes 10. The
    // smallest radius accepted is 1.
    int radius = ui->_radiusEdit->text().toInt();
    if (radius < 1) {
        QMessageBox::information(this, QStringLiteral("Range error"),
                                 QStringLiteral("Radius must be greater 1."));
        ui->_radiusEdit->setText(QStringLiteral("10"));
        radius = 10;
    }
    mainWindow->circleRadius = radius;

    emit selectionDone(QStringLiteral("circularField"), radius, 0);
}

void CPlotsDlg::closeEvent(QCloseEvent *event)
{
    // Escape only hides the dialog; the main window discards a hidden one
    // when it makes the next.
    emit dialogClosed();
    event->accept();
}
