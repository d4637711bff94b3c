#include "statistics/cinfodlg.h"

#include "ui_infomationDlg.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

namespace {

QString itemText(const QTableWidgetItem *item)
{
    return item ? item->text() : QString();
}

// The table as it stands in the window.
SummaryTable shownTable(const QTableWidget *table)
{
    SummaryTable shown;
    for (int row = 0; row < table->rowCount(); ++row) {
        shown.rowTitles << itemText(table->verticalHeaderItem(row));
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells << itemText(table->item(row, column));
        shown.cells << cells;
    }
    for (int column = 0; column < table->columnCount(); ++column)
        shown.columnTitles << itemText(table->horizontalHeaderItem(column));
    return shown;
}

// Long texts show their start, not their end.
void showText(QLineEdit *field, const QString &text)
{
    field->setText(text);
    field->setCursorPosition(0);
}

// True only when every byte reached the file.
bool writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    // Not in text mode: the line ends are written as they are.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

} // namespace

CInfoDlg::CInfoDlg(QWidget *parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      ui(std::make_unique<Ui_infomationDlg>())
{
    ui->setupUi(this);
    // The four columns share the table's width.
    ui->tableWidget->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->saveButton, &QPushButton::clicked, this, &CInfoDlg::saveClicked);
}

CInfoDlg::~CInfoDlg() = default;

int CInfoDlg::widgetKind()
{
    return MeasuredValuesWindow;
}

void CInfoDlg::showSettings(const DatasetSettings &settings, const QString &lengthUnit,
                            const QString &timeUnit)
{
    this->settings = settings;
    this->lengthUnit = lengthUnit;
    this->timeUnit = timeUnit;

    const SetupTexts texts = setupTexts(settings, lengthUnit, timeUnit);
    showText(ui->sliceLengthEdit, texts.sliceLength);
    showText(ui->splitEdit, texts.split);
    showText(ui->threshDistanceEdit, texts.distanceThreshold);
    ui->distUnit->setText(texts.distanceUnit);
    showText(ui->threshVelocityEdit, texts.velocityThreshold);
    ui->threshUnit->setText(texts.velocityUnit);
    showText(ui->rotationEdit, texts.rotation);
}

void CInfoDlg::computeValues(const QList<double> &points, const QList<int> &trackLengths,
                             int trackCount, double timeInterval)
{
    values = computeMeasuredValues(points, trackLengths, trackCount, timeInterval);

    const ValueTexts texts = valueTexts(values, lengthUnit, timeUnit);
    showText(ui->tracksEdit, texts.tracks);
    showText(ui->FMIEdit, texts.fmi);
    showText(ui->directEdit, texts.directness);
    showText(ui->centerEdit, texts.centerOfMass);
    ui->cofUnit->setText(texts.centerUnit);
    showText(ui->rayleightTB, texts.rayleigh);

    QTableWidget *table = ui->tableWidget;
    table->setRowCount(texts.table.rowTitles.size());
    table->setColumnCount(texts.table.columnTitles.size());
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setVerticalHeaderLabels(texts.table.rowTitles);
    table->setHorizontalHeaderLabels(texts.table.columnTitles);
    for (int row = 0; row < texts.table.cells.size(); ++row) {
        const QStringList &cells = texts.table.cells.at(row);
        for (int column = 0; column < cells.size(); ++column)
            table->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
}

void CInfoDlg::saveClicked()
{
    const QString fileName = QFileDialog::getSaveFileName(this, tr("Save values"), QString(),
                                                          tr(".txt (*.txt)"));
    // Cancel returns no name: nothing to write, nothing to report.
    if (fileName.isEmpty())
        return;

    ShownTexts shown;
    shown.tracks = ui->tracksEdit->text();
    shown.distanceUnit = ui->distUnit->text();
    shown.velocityUnit = ui->threshUnit->text();
    shown.centerUnit = ui->cofUnit->text();
    shown.table = shownTable(ui->tableWidget);

    if (!writeFile(fileName, measuredValuesFile(settings, values, shown))) {
        QMessageBox::information(this, QString(), QStringLiteral("The file ")
                                 + QDir::toNativeSeparators(fileName)
                                 + QStringLiteral(" was not saved."));
    }
}

void CInfoDlg::reject()
{
    close();
}

void CInfoDlg::closeEvent(QCloseEvent *event)
{
    emit dialogClosed();
    // Closing is never refused.
    event->accept();
}
