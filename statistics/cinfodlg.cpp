#include "statistics/cinfodlg.h"

#include "app/formfit.h"
#include "ui_infomationDlg.h"
#include "workspace/savefile.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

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

// The width a field needs to show all of its text: the text, the line
// edit's own inner margin of 2 on each side and one for the cursor, and
// what the style adds around that.
int widthForText(const QLineEdit *field)
{
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->hasFrame()
            ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field)
            : 0;
    option.state |= QStyle::State_Sunken;
    const QMargins text = field->textMargins();
    const int contents = field->fontMetrics().horizontalAdvance(field->text()) + 2 * 2 + 1
            + text.left() + text.right();
    return field->style()
            ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(contents, field->height()),
                               field)
            .width();
}

// The text shows whole: the field grows where its least width is too small.
void showText(QLineEdit *field, const QString &text)
{
    field->setText(text);
    field->setCursorPosition(0);
    const int needed = widthForText(field);
    if (field->maximumWidth() < needed)
        field->setMaximumWidth(needed);
    field->setMinimumWidth(qMax(field->minimumWidth(), needed));
}

// Columns as wide as the widest cell and the table as large as all rows and
// columns with their titles, so no cell is elided and nothing scrolls.
void fitTable(QTableWidget *table)
{
    QHeaderView *columns = table->horizontalHeader();
    QHeaderView *rows = table->verticalHeader();
    // Public as a view's, protected as a table's.
    const QAbstractItemView *view = table;
    int widest = 0;
    for (int column = 0; column < table->columnCount(); ++column)
        widest = std::max({widest, view->sizeHintForColumn(column),
                           columns->sectionSizeHint(column)});
    columns->setMinimumSectionSize(widest);
    const int frame = 2 * table->frameWidth();
    table->setMinimumSize(rows->sizeHint().width() + widest * table->columnCount() + frame,
                          columns->sizeHint().height() + rows->length() + frame);
}

} // namespace

CInfoDlg::CInfoDlg(QWidget *parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      ui(std::make_unique<Ui_infomationDlg>())
{
    ui->setupUi(this);
    // The four columns share the table's width.
    ui->tableWidget->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    padPushButtons(this);
    leastSize = new LeastSize(this, QSize(585, 500), QSize(600, 500));
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->saveButton, &QPushButton::clicked, this, &CInfoDlg::saveClicked);
}

CInfoDlg::~CInfoDlg() = default;

int CInfoDlg::widgetKind()
{
    return MeasuredValuesWindow;
}

QSize CInfoDlg::sizeHint() const
{
    return minimumSize();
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
    // The opener reads the size before the layout runs.
    leastSize->update();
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
    fitTable(table);
    leastSize->update();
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

    const QByteArray bytes = measuredValuesFile(settings, values, shown);
    saveFileOrReport(this, fileName,
                     [&bytes](QIODevice *file) { return file->write(bytes) == bytes.size(); });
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
