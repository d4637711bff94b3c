/*
 * Turns button clicks in a statistics dialog into requests to the main window; nothing is computed
 * here. Each button's slot emits selectionDone with a text key, an endpoint mode and a distance
 * threshold, and the constructor wires that signal to MainWindow::statSelected. The combo box sets
 * endpointMode, which computeRayleighTestClicked later reads together with the threshold edit.
 */
#include "statistics/cstatistikdlg.h"

#include "app/dialogflags.h"
#include "app/mainwindow.h"
#include "measures/statisticstable.h"

#include "ui_statDialog.h"

#include <QCloseEvent>
#include <QMessageBox>

CStatistikDlg::CStatistikDlg(MainWindow *parent)
    : QDialog(parent, closeOnlyOnTopDialogFlags()),
      ui(std::make_unique<Ui_statDialog>())
{
    // Creates the widgets, so it has to run before any connect below uses a ui pointer.
    ui->setupUi(this);

    // activated fires for a user's choice only, not for setCurrentIndex, so the constructor has to
    // set the matching mode and edit state itself.
    connect(ui->distCB, QOverload<int>::of(&QComboBox::activated),
            this, &CStatistikDlg::indexChangedMarking);
    connect(ui->veloTrBtn, &QPushButton::clicked, this, &CStatistikDlg::veloTrackSeriesClicked);
    connect(ui->distTrBtn, &QPushButton::clicked, this, &CStatistikDlg::distTrackSeriesClicked);
    connect(ui->FMITrBtn, &QPushButton::clicked, this, &CStatistikDlg::fmiTrackSeriesClicked);
    connect(ui->directTrBtn, &QPushButton::clicked,
            this, &CStatistikDlg::directTrackSeriesClicked);
    connect(ui->FMISlBtn, &QPushButton::clicked, this, &CStatistikDlg::fmiSliceSeriesClicked);
    connect(ui->directSlBtn, &QPushButton::clicked,
            this, &CStatistikDlg::directSliceSeriesClicked);
    connect(ui->angleTrBtn, &QPushButton::clicked, this, &CStatistikDlg::angleTrackSeriesClicked);
    connect(ui->centerOfMassSlBtn, &QPushButton::clicked,
            this, &CStatistikDlg::comSliceSeriesClicked);
    connect(ui->computeRayleighBtn, &QPushButton::clicked,
            this, &CStatistikDlg::computeRayleighTestClicked);
    connect(ui->computeRayleighVectorBtn, &QPushButton::clicked,
            this, &CStatistikDlg::computeRayleighVectorTestClicked);

    mainWindow = parent;
    connect(this, &CStatistikDlg::selectionDone, mainWindow, &MainWindow::statSelected);
    connect(this, &CStatistikDlg::dialogClosed, mainWindow, &MainWindow::statDialogClosed);

    ui->distCB->setCurrentIndex(0);
    endpointMode = UseEndpoints;
    ui->distEdit->setEnabled(false);
}

// Defaulted here, where ui_statDialog.h makes Ui_statDialog complete, as unique_ptr needs to
// delete it.
CStatistikDlg::~CStatistikDlg() = default;

void CStatistikDlg::veloTrackSeriesClicked()
{
    // The zeros only fill the signal's mode and threshold places; the key alone tells the requests
    // of this kind apart.
    emit selectionDone(QStringLiteral("veloTrack"), 0, 0.0);
}

void CStatistikDlg::distTrackSeriesClicked()
{
    emit selectionDone(QStringLiteral("distTrack"), 0, 0.0);
}

void CStatistikDlg::fmiTrackSeriesClicked()
{
    emit selectionDone(QStringLiteral("fmiTrack"), 0, 0.0);
}

void CStatistikDlg::directTrackSeriesClicked()
{
    emit selectionDone(QStringLiteral("directTrack"), 0, 0.0);
}

void CStatistikDlg::computeRayleighTestClicked()
{
    // Returns before the edit is read, so a negative number left in the disabled edit cannot block
    // this mode.
    if (endpointMode == UseEndpoints) {
        emit selectionDone(QStringLiteral("rayleighTest"), UseEndpoints, 0.0);
        return;
    }
    // Text that is no number reads as 0, which passes.
    const double threshold = ui->distEdit->text().toDouble();
    if (threshold < 0) {
        QMessageBox::information(this, QStringLiteral("Error"), QStringLiteral("Wrong value"));
        return;
    }
    // With entry 1 chosen and "30" typed, this sends EndpointsWithDistGreater and 30.0; with "-5"
    // the check above reports and nothing is sent.
    emit selectionDone(QStringLiteral("rayleighTest"), endpointMode, threshold);
}

void CStatistikDlg::computeRayleighVectorTestClicked()
{
    // Sent without endpointMode or the threshold, so the combo box has no effect on this test.
    emit selectionDone(QStringLiteral("rayleighVectorTest"), 0, 0.0);
}

void CStatistikDlg::fmiSliceSeriesClicked()
{
    emit selectionDone(QStringLiteral("fmiSlice"), 0, 0.0);
}

void CStatistikDlg::directSliceSeriesClicked()
{
    emit selectionDone(QStringLiteral("directSlice"), 0, 0.0);
}

void CStatistikDlg::angleTrackSeriesClicked()
{
    emit selectionDone(QStringLiteral("angleTrack"), 0, 0.0);
}

void CStatistikDlg::comSliceSeriesClicked()
{
    emit selectionDone(QStringLiteral("comSlice"), 0, 0.0);
}

// Relies on the order of the combo box's entries: reordering them in the form changes which mode
// each one selects.
void CStatistikDlg::indexChangedMarking(int index)
{
    // The threshold's text stays as typed, also while the edit is off.
    if (index == 0)
        endpointMode = UseEndpoints;
    else if (index == 1)
        endpointMode = EndpointsWithDistGreater;
    else
        endpointMode = FirstPointWithDistGreater;
    ui->distEdit->setEnabled(endpointMode != UseEndpoints);
}

void CStatistikDlg::closeEvent(QCloseEvent *event)
{
    // Escape only hides the dialog; the main window discards a hidden one
    // when it makes the next.
    emit dialogClosed();
    // Accepted after the signal, so directly connected slots run while the dialog is still open.
    event->accept();
}
