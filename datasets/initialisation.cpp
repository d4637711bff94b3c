/*
 * Carries a dataset's settings both ways between the form's controls and a list of texts.
 * applyData() reads the controls into a fresh list, stores it and emits dataAvailable(), on which
 * the main window fetches it with getSettings(). showDatasetSettings() resets the controls and
 * fills them from a given list, leaving the stored one alone. Field texts are copied as typed,
 * without parsing. The selectionChanged slots run on a user's pick only, so code that sets a combo
 * box must open or close the second field itself.
 */
#include "datasets/initialisation.h"

#include "app/mainwindow.h"
#include "datasets/trackfilters.h"

#include "ui_Initialisation.h"

#include <iterator>

namespace {

const char SliceEqualText[] = "Use only slices equal to";
const char SliceRangeText[] = "Use slices from .. to ..";

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The comparison combo boxes list their modes in this order.
const int ComparisonModes[] = {TrackFilters::LessThan, TrackFilters::MoreThan,
                               TrackFilters::Between};
// The position of Between in the table above; the two must move together, as this index also
// decides whether the upper field is opened.
const int BetweenIndex = 2;

// The combo item that shows a mode; one that names no comparison shows as
// "between".
int comparisonIndex(int mode)
{
    for (int i = 0; i < int(std::size(ComparisonModes)); ++i) {
        if (ComparisonModes[i] == mode)
            return i;
    }
    return BetweenIndex;
}

QString comparisonCode(const QComboBox *combo)
{
    const int index = combo->currentIndex();
    // A combo box without a current entry has index -1; the check keeps that from reading outside
    // the table, and NoMode's code is stored instead.
    const bool listed = index >= 0 && index < int(std::size(ComparisonModes));
    return TrackFilters::comparisonCode(listed ? ComparisonModes[index] : TrackFilters::NoMode);
}

} // namespace

Initialisation::Initialisation(QWidget *parent)
    : QWidget(parent),
      ui(std::make_unique<Ui_Initialisation>())
{
    ui->setupUi(this);

    // Plain text: the slots below compare with exactly these.
    ui->comboBox->addItem(QString::fromLatin1(SliceEqualText));
    // showDatasetSettings() picks these two by position, 0 for one value and 1 for a range, so
    // their order must stay.
    ui->comboBox->addItem(QString::fromLatin1(SliceRangeText));

    // The combo boxes start on their first entry, which needs one value only, so the upper fields
    // start closed.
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
    // With another kind of parent the cast gives null, and the form leaves its two data buttons
    // and dataAvailable() unconnected.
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
    // Width and height are compared separately: a layout that needs 300 x 400 gives 300 x 442.
    return QWidget::minimumSizeHint().expandedTo(QSize(271, 442));
}

DatasetSettings Initialisation::getSettings() const
{
    // Empty until applyData() has run once; showing a dataset's settings does not change it.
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
    // Compared as plain text, so the combo box entry must read exactly "between" for the upper
    // field to open.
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
    // With mm and min chosen, the labels read [mm] and [mm/min].
    ui->thresholdUnitLB->setText(QLatin1Char('[') + length + QLatin1Char(']'));
    ui->velocityUnitLB->setText(QLatin1Char('[') + length + QLatin1Char('/')
                                + ui->comboBox_4->currentText() + QLatin1Char(']'));
}

void Initialisation::applyData()
{
    using namespace DatasetSetting;
    // A full list first: the assignments below write by position, which needs the element to
    // exist.
    DatasetSettings built = blankSettings();

    const bool sliceEqual = ui->comboBox->currentText() == QLatin1String(SliceEqualText);
    built[sliceMode] = flag(sliceEqual);
    built[sliceFrom] = ui->fromEdit->text();
    // A single value has no upper end, so "0" is stored whatever the closed field still holds.
    built[sliceTo] = sliceEqual ? QStringLiteral("0") : ui->toEdit->text();

    built[splitOn] = flag(ui->split_CheckBox->isChecked());
    built[splitFrom] = ui->split_FromEdit->text();
    built[splitTo] = ui->split_ToEdit->text();

    built[distThresholdOn] = flag(ui->dist_CheckBox->isChecked());
    built[distKind] = flag(ui->accum_Radio->isChecked());
    built[distComparison] = comparisonCode(ui->dist_ComboBox);
    built[distFrom] = ui->dist_FromEdit->text();
    // Stored even while the field is closed; showDatasetSettings() puts it back only for
    // "between".
    built[distTo] = ui->dist_ToEdit->text();

    built[veloThresholdOn] = flag(ui->velo_CheckBox->isChecked());
    built[veloComparison] = comparisonCode(ui->velo_ComboBox);
    built[veloFrom] = ui->velo_FromEdit->text();
    built[veloTo] = ui->velo_ToEdit->text();

    built[calibration] = ui->calibration_Edit->text();
    // The position is stored, not the unit's name, so reordering the combo box entries would
    // change what stored lists mean.
    built[lengthUnitIndex] = QString::number(ui->comboBox_3->currentIndex());
    built[timeInterval] = ui->time_Edit->text();
    built[timeUnitIndex] = QString::number(ui->comboBox_4->currentIndex());

    built[rotateOn] = flag(ui->rotate_CheckBox->isChecked());
    built[rotateAngle] = ui->angleEdit->text();

    // Must come before the signal: in a direct connection initApplied() runs inside the emit and
    // calls getSettings() there.
    settings = built;
    emit dataAvailable();
}

// setCurrentIndex() does not fire textActivated, so the upper fields are closed by hand to match
// the first entries.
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
    // Needed before filling: the steps below leave the upper fields alone for single values, and
    // these would otherwise keep the last dataset's text and stay open.
    resetControls();
    if (shown.isEmpty())
        return;

    using namespace DatasetSetting;
    // A short list shows its missing elements as empty texts.
    auto at = [&shown](Index index) { return shown.value(index); };
    // Only "1" is on; "0", an empty text and a missing one all read as off.
    auto isOn = [&at](Index index) { return at(index) == QLatin1String("1"); };

    if (isOn(sliceMode)) {
        ui->comboBox->setCurrentIndex(0);
        ui->fromEdit->setText(at(sliceFrom));
    } else {
        ui->comboBox->setCurrentIndex(1);
        ui->fromEdit->setText(at(sliceFrom));
        ui->toEdit->setEnabled(true);
        ui->toEdit->setText(at(sliceTo));
    }

    ui->split_CheckBox->setChecked(isOn(splitOn));
    ui->split_FromEdit->setText(at(splitFrom));
    ui->split_ToEdit->setText(at(splitTo));

    ui->dist_CheckBox->setChecked(isOn(distThresholdOn));
    if (isOn(distKind))
        ui->accum_Radio->setChecked(true);
    else
        ui->euclid_Radio->setChecked(true);

    auto showComparison = [](const QString &code, QComboBox *combo, QLineEdit *fromEdit,
                             QLineEdit *toEdit, const QString &from, const QString &to) {
        // The code becomes a mode and the mode a combo position, so a code without a listed mode
        // shows as "between" with both fields filled.
        const int index = comparisonIndex(TrackFilters::modeFromComparison(code));
        combo->setCurrentIndex(index);
        fromEdit->setText(from);
        if (index == BetweenIndex) {
            toEdit->setEnabled(true);
            toEdit->setText(to);
        }
    };
    showComparison(at(distComparison), ui->dist_ComboBox, ui->dist_FromEdit, ui->dist_ToEdit,
                   at(distFrom), at(distTo));
    ui->velo_CheckBox->setChecked(isOn(veloThresholdOn));
    showComparison(at(veloComparison), ui->velo_ComboBox, ui->velo_FromEdit, ui->velo_ToEdit,
                   at(veloFrom), at(veloTo));

    ui->calibration_Edit->setText(at(calibration));
    const QString lengthUnit = at(lengthUnitIndex);
    // Texts other than "0", "1" and "2", an empty one included, show the entry at index 3.
    if (lengthUnit == QLatin1String("0"))
        ui->comboBox_3->setCurrentIndex(0);
    else if (lengthUnit == QLatin1String("1"))
        ui->comboBox_3->setCurrentIndex(1);
    else if (lengthUnit == QLatin1String("2"))
        ui->comboBox_3->setCurrentIndex(2);
    else
        ui->comboBox_3->setCurrentIndex(3);

    ui->time_Edit->setText(at(timeInterval));
    const QString timeUnit = at(timeUnitIndex);
    // The same fallback to the last entry, here index 2.
    if (timeUnit == QLatin1String("0"))
        ui->comboBox_4->setCurrentIndex(0);
    else if (timeUnit == QLatin1String("1"))
        ui->comboBox_4->setCurrentIndex(1);
    else
        ui->comboBox_4->setCurrentIndex(2);

    ui->rotate_CheckBox->setChecked(isOn(rotateOn));
    ui->angleEdit->setText(at(rotateAngle));

    // Setting the combo boxes above does not reach unitChanged(), so the labels are refreshed
    // here, once both units are in place.
    updateUnitLabels();
}
