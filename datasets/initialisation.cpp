#include "datasets/initialisation.h"

#include "app/mainwindow.h"

#include "ui_Initialisation.h"

namespace {

const char SliceEqualText[] = "Use only slices equal to";
const char SliceRangeText[] = "Use slices from .. to ..";

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

Initialisation::Initialisation(QWidget *parent)
    : QWidget(parent),
      ui(std::make_unique<Ui_Initialisation>())
{
    ui->setupUi(this);

    // Plain text: the slots below compare with exactly these.
    ui->comboBox->addItem(QString::fromLatin1(SliceEqualText));
    ui->comboBox->addItem(QString::fromLatin1(SliceRangeText));

    ui->fromEdit->setEnabled(true);
    ui->toEdit->setEnabled(false);
    ui->velo_FromEdit->setEnabled(true);
    ui->velo_ToEdit->setEnabled(false);
    ui->dist_FromEdit->setEnabled(true);
    ui->dist_ToEdit->setEnabled(false);

    ui->accum_Radio->setChecked(true);
    ui->calibration_Edit->setText(QStringLiteral("1"));
    ui->time_Edit->setText(QStringLiteral("2"));
    ui->tabWidget->setCurrentIndex(0);
    ui->angleEdit->setText(QStringLiteral("0"));

    // textActivated fires on the user's pick only, never on setCurrentIndex.
    connect(ui->comboBox, &QComboBox::textActivated, this, &Initialisation::selectionChanged);
    connect(ui->velo_ComboBox, &QComboBox::textActivated,
            this, &Initialisation::selectionChangedVelo);
    connect(ui->dist_ComboBox, &QComboBox::textActivated,
            this, &Initialisation::selectionChangedDist);
    connect(ui->applyButton, &QPushButton::clicked, this, &Initialisation::applyData);
    connect(ui->comboBox_3, &QComboBox::textActivated, this, &Initialisation::unitChanged);
    connect(ui->comboBox_4, &QComboBox::textActivated, this, &Initialisation::unitChanged);

    mainWindow = parent;
    if (auto *window = qobject_cast<MainWindow *>(mainWindow)) {
        connect(ui->originalDataButton, &QPushButton::clicked,
                window, &MainWindow::showOriginalData);
        connect(ui->currentDataButton, &QPushButton::clicked,
                window, &MainWindow::showCurrentData);
        connect(this, &Initialisation::dataAvailable, window, &MainWindow::initApplied);
    }
}

Initialisation::~Initialisation() = default;

QSize Initialisation::minimumSizeHint() const
{
    return QWidget::minimumSizeHint().expandedTo(QSize(271, 442));
}

DatasetSettings Initialisation::getSettings() const
{
    return settings;
}

void Initialisation::selectionChanged(const QString &text)
{
    ui->fromEdit->setEnabled(true);
    ui->toEdit->setEnabled(text != QLatin1String(SliceEqualText));
}

void Initialisation::selectionChangedVelo(const QString &text)
{
    ui->velo_FromEdit->setEnabled(true);
    ui->velo_ToEdit->setEnabled(text == QLatin1String("between"));
}

void Initialisation::selectionChangedDist(const QString &text)
{
    ui->dist_FromEdit->setEnabled(true);
    ui->dist_ToEdit->setEnabled(text == QLatin1String("between"));
}

void Initialisation::unitChanged(const QString &)
{
    updateUnitLabels();
}

void Initialisation::updateUnitLabels()
{
    const QString length = ui->comboBox_3->currentText();
    ui->thresholdUnitLB->setText(QLatin1Char('[') + length + QLatin1Char(']'));
    ui->velocityUnitLB->setText(QLatin1Char('[') + length + QLatin1Char('/')
                                + ui->comboBox_4->currentText() + QLatin1Char(']'));
}

void Initialisation::applyData()
{
    settings.clear();
    settings.reserve(21);

    const bool sliceEqual = ui->comboBox->currentText() == QLatin1String(SliceEqualText);
    settings << flag(sliceEqual)
             << ui->fromEdit->text()
             << (sliceEqual ? QStringLiteral("0") : ui->toEdit->text());

    settings << flag(ui->split_CheckBox->isChecked())
             << ui->split_FromEdit->text()
             << ui->split_ToEdit->text();

    const QString dist = ui->dist_ComboBox->currentText();
    QString distCode;
    if (dist == QLatin1String("less than"))
        distCode = QStringLiteral("2");
    else if (dist == QLatin1String("more than"))
        distCode = QStringLiteral("1");
    else if (dist == QLatin1String("between"))
        distCode = QStringLiteral("0");
    settings << flag(ui->dist_CheckBox->isChecked())
             << flag(ui->accum_Radio->isChecked())
             << distCode
             << ui->dist_FromEdit->text()
             << ui->dist_ToEdit->text();

    const QString velo = ui->velo_ComboBox->currentText();
    QString veloCode;
    if (velo == QLatin1String("slower than"))
        veloCode = QStringLiteral("2");
    else if (velo == QLatin1String("faster than"))
        veloCode = QStringLiteral("1");
    else if (velo == QLatin1String("between"))
        veloCode = QStringLiteral("0");
    settings << flag(ui->velo_CheckBox->isChecked())
             << veloCode
             << ui->velo_FromEdit->text()
             << ui->velo_ToEdit->text();

    settings << ui->calibration_Edit->text()
             << QString::number(ui->comboBox_3->currentIndex())
             << ui->time_Edit->text()
             << QString::number(ui->comboBox_4->currentIndex());

    settings << flag(ui->rotate_CheckBox->isChecked())
             << ui->angleEdit->text();

    emit dataAvailable();
}

void Initialisation::resetControls()
{
    ui->comboBox->setCurrentIndex(0);
    ui->fromEdit->clear();
    ui->toEdit->clear();
    ui->toEdit->setEnabled(false);
    ui->split_CheckBox->setChecked(false);
    ui->split_FromEdit->clear();
    ui->split_ToEdit->clear();
    ui->dist_CheckBox->setChecked(false);
    ui->accum_Radio->setChecked(true);
    ui->dist_ComboBox->setCurrentIndex(0);
    ui->dist_FromEdit->clear();
    ui->dist_ToEdit->clear();
    ui->dist_ToEdit->setEnabled(false);
    ui->velo_CheckBox->setChecked(false);
    ui->velo_ComboBox->setCurrentIndex(0);
    ui->velo_FromEdit->clear();
    ui->velo_ToEdit->clear();
    ui->velo_ToEdit->setEnabled(false);
    ui->comboBox_3->setCurrentIndex(0);
    ui->calibration_Edit->setText(QStringLiteral("1"));
    ui->comboBox_4->setCurrentIndex(0);
    ui->time_Edit->setText(QStringLiteral("2"));
    ui->rotate_CheckBox->setChecked(false);
    ui->angleEdit->setText(QStringLiteral("0"));
}

void Initialisation::showDatasetSettings(DatasetSettings shown)
{
    resetControls();
    if (shown.isEmpty())
        return;

    // A short list shows its missing elements as empty texts.
    auto at = [&shown](int index) { return shown.value(index); };
    auto isOn = [&at](int index) { return at(index) == QLatin1String("1"); };

    if (isOn(0)) {
        ui->comboBox->setCurrentIndex(0);
        ui->fromEdit->setText(at(1));
    } else {
        ui->comboBox->setCurrentIndex(1);
        ui->fromEdit->setText(at(1));
        ui->toEdit->setEnabled(true);
        ui->toEdit->setText(at(2));
    }

    ui->split_CheckBox->setChecked(isOn(3));
    ui->split_FromEdit->setText(at(4));
    ui->split_ToEdit->setText(at(5));

    ui->dist_CheckBox->setChecked(isOn(6));
    if (isOn(7))
        ui->accum_Radio->setChecked(true);
    else
        ui->euclid_Radio->setChecked(true);

    // Comparison codes "2", "1" and anything else ("between").
    auto showComparison = [](const QString &code, QComboBox *combo, QLineEdit *fromEdit,
                             QLineEdit *toEdit, const QString &from, const QString &to) {
        if (code == QLatin1String("2") || code == QLatin1String("1")) {
            combo->setCurrentIndex(code == QLatin1String("2") ? 0 : 1);
            fromEdit->setText(from);
        } else {
            combo->setCurrentIndex(2);
            toEdit->setEnabled(true);
            fromEdit->setText(from);
            toEdit->setText(to);
        }
    };
    showComparison(at(8), ui->dist_ComboBox, ui->dist_FromEdit, ui->dist_ToEdit, at(9), at(10));
    ui->velo_CheckBox->setChecked(isOn(11));
    showComparison(at(12), ui->velo_ComboBox, ui->velo_FromEdit, ui->velo_ToEdit,
                   at(13), at(14));

    ui->calibration_Edit->setText(at(15));
    const QString lengthUnit = at(16);
    if (lengthUnit == QLatin1String("0"))
        ui->comboBox_3->setCurrentIndex(0);
    else if (lengthUnit == QLatin1String("1"))
        ui->comboBox_3->setCurrentIndex(1);
    else if (lengthUnit == QLatin1String("2"))
        ui->comboBox_3->setCurrentIndex(2);
    else
        ui->comboBox_3->setCurrentIndex(3);

    ui->time_Edit->setText(at(17));
    const QString timeUnit = at(18);
    if (timeUnit == QLatin1String("0"))
        ui->comboBox_4->setCurrentIndex(0);
    else if (timeUnit == QLatin1String("1"))
        ui->comboBox_4->setCurrentIndex(1);
    else
        ui->comboBox_4->setCurrentIndex(2);

    ui->rotate_CheckBox->setChecked(isOn(19));
    ui->angleEdit->setText(at(20));

    updateUnitLabels();
}
