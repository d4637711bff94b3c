#include "options/cplotdlg.h"

#include "app/dialogflags.h"
#include "app/formfit.h"
#include "app/mainwindow.h"
#include "app/plotsettingbounds.h"
#include "app/settingsstore.h"
#include "options/plotsettingsfile.h"
#include "plot/colorswatch.h"
#include "plot/plotfonts.h"
#include "workspace/savefile.h"

#include "ui_PlotOptionsDlg.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QMessageBox>
#include <QTextStream>

namespace {

void setChecked(QCheckBox *box, bool on)
{
    box->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// A box in neither state leaves the value as it is.
void readChecked(const QCheckBox *box, bool &field)
{
    if (box->checkState() == Qt::Checked)
        field = true;
    else if (box->checkState() == Qt::Unchecked)
        field = false;
}

// Index 0 to `last` is the value; no current item leaves it as it is.
void readIndex(const QComboBox *combo, int last, int &field)
{
    const int index = combo->currentIndex();
    if (index >= 0 && index <= last)
        field = index;
}

// The font dialog opens on the font as the plots draw it (the stored
// defaults have weight 0, which it would show as some other style). It
// lists real families only and would open on its first one for a name that
// is just an alias ("Arial" under fontconfig): give it the face the alias
// stands for.
QFont fontDialogStart(const QFont &font)
{
    QFont start = plotDrawingFont(font);
    if (!QFontDatabase().hasFamily(start.family())) {
        const QString face = QFontInfo(start).family();
        start.setFamily(face);
        start.setFamilies({face});
    }
    return start;
}

} // namespace

CPlotDlg::CPlotDlg(MainWindow *parent)
    : QDialog(parent, closeOnlyDialogFlags()),
      ui(std::make_unique<Ui_PlotOptionsDlg>()), mainWindow(parent)
{
    ui->setupUi(this);
    padPushButtons(this);
    new LeastSize(this, QSize(630, 594));
    for (const ColorButton &entry : colorButtons())
        showExactBackgroundColor(entry.button);

    // Only the user's choice changes the dependent widgets, not code
    // setting the index.
    connect(ui->GridCombo, QOverload<int>::of(&QComboBox::activated), this,
            &CPlotDlg::indexChangedGrid);
    connect(ui->ApplyButton, &QPushButton::clicked, this, &CPlotDlg::applySelection);
    connect(ui->CloseButton, &QPushButton::clicked, this, &CPlotDlg::closeDialog);
    connect(ui->color1Button, &QPushButton::clicked, this, &CPlotDlg::color1);
    connect(ui->endpointColorButton, &QPushButton::clicked, this, &CPlotDlg::endPointColor);
    connect(ui->BgrColorButton, &QPushButton::clicked, this, &CPlotDlg::BgrColor);
    connect(ui->PlotBgrColorButton, &QPushButton::clicked, this, &CPlotDlg::PlotBgrColor);
    connect(ui->axisFontButton, &QPushButton::clicked, this, &CPlotDlg::changeAxisFont);
    connect(ui->titleFontButton, &QPushButton::clicked, this, &CPlotDlg::changeTitleFont);
    connect(ui->gridColorButton, &QPushButton::clicked, this, &CPlotDlg::GridColor);
    connect(ui->scaleFontButton, &QPushButton::clicked, this, &CPlotDlg::changeScaleFont);
    connect(ui->infoFontButton, &QPushButton::clicked, this, &CPlotDlg::changeInfoFont);
    connect(ui->infoColorButton, &QPushButton::clicked, this, &CPlotDlg::changeInfoColor);
    connect(ui->sectorFieldColorButton, &QPushButton::clicked, this,
            &CPlotDlg::changeSectorColor);
    connect(ui->saveSettingsButton, &QPushButton::clicked, this, &CPlotDlg::saveSettings);
    connect(ui->loadSettingsButton, &QPushButton::clicked, this, &CPlotDlg::loadSettings);
    connect(ui->centerColorButton, &QPushButton::clicked, this, &CPlotDlg::changeCenterColor);
    connect(ui->ColorModeCombo, QOverload<int>::of(&QComboBox::activated), this,
            &CPlotDlg::indexChangedColorMode);
    connect(ui->color1ButtonDiagram, &QPushButton::clicked, this, &CPlotDlg::color1Diagram);
    connect(ui->color2ButtonDiagram, &QPushButton::clicked, this, &CPlotDlg::color2Diagram);
    connect(ui->BgrColorButtonDiagram, &QPushButton::clicked, this, &CPlotDlg::BgrColorDiagram);
    connect(ui->PlotBgrColorButtonDiagram, &QPushButton::clicked, this,
            &CPlotDlg::PlotBgrColorDiagram);
    connect(ui->infoColorButtonDiagram, &QPushButton::clicked, this,
            &CPlotDlg::changeInfoColorDiagram);

    updateFromSettings();
}

CPlotDlg::~CPlotDlg() = default;

QList<CPlotDlg::ColorButton> CPlotDlg::colorButtons() const
{
    return {
        {ui->color1Button, &PlotSettings::plotColor},
        {ui->endpointColorButton, &PlotSettings::endpointColor},
        {ui->PlotBgrColorButton, &PlotSettings::backgroundColor},
        {ui->BgrColorButton, &PlotSettings::widgetColor},
        {ui->gridColorButton, &PlotSettings::gridColor},
        {ui->infoColorButton, &PlotSettings::infoColor},
        {ui->sectorFieldColorButton, &PlotSettings::sectorColor},
        {ui->centerColorButton, &PlotSettings::centerColor},
        {ui->color1ButtonDiagram, &PlotSettings::dgrmColorSelection1},
        {ui->color2ButtonDiagram, &PlotSettings::dgrmColorSelection2},
        {ui->PlotBgrColorButtonDiagram, &PlotSettings::dgrmBgrColor},
        {ui->BgrColorButtonDiagram, &PlotSettings::dgrmWidgetBgrColor},
        {ui->infoColorButtonDiagram, &PlotSettings::dgrmInfoColor},
    };
}

QString CPlotDlg::fontCaption(const QFont &font)
{
    const QString size = font.pointSize() > 0
                                 ? QString::number(font.pointSize()) + QLatin1String(" pt")
                                 : QString::number(font.pixelSize()) + QLatin1String(" px");
    return font.family() + QLatin1String(", ") + size;
}

void CPlotDlg::updateFromSettings()
{
    const PlotSettings &s = mainWindow->plotSettings;

    // The settings file is not offered to the user.
    ui->saveSettingsButton->hide();
    ui->loadSettingsButton->hide();

    // A colour that is not valid leaves its button as it was.
    for (const ColorButton &button : colorButtons())
        setWidgetBackgroundColor(button.button, s.*button.color);

    // A value without an item leaves the combo box with no current item.
    ui->GridCombo->setCurrentIndex(s.GridType);
    showGridState(s.GridType);

    ui->centerOfMassCombo->setCurrentIndex(s.CenterOfMassType);
    ui->endPointCombo->setCurrentIndex(s.EndpointType);

    ui->endPointSizeCombo->setCurrentIndex(s.endPointSize - 1);
    ui->lineWidthCombo->setCurrentIndex(s.lineWidth - 1);
    ui->sectorFieldLineWidthCombo->setCurrentIndex(s.sectorLineWidth - 1);
    ui->centerSizeCombo->setCurrentIndex(s.centerSize - 1);

    setChecked(ui->showEndpointsCB, s.showOnlyEndpoints);
    setChecked(ui->showCenterOfMassCB, s.showCenterofMass);
    setChecked(ui->showAdditionalInfo, s.showPlotInfo);
    setChecked(ui->showAdditionalInfoDiagram, s.showDiagramInfo);
    setChecked(ui->showAxis, s.showAxisOnEachSide);

    ui->ColorModeCombo->setCurrentIndex(s.dgrmColorMode);
    ui->color2ButtonDiagram->setVisible(s.dgrmColorMode != Plain);

    ui->intervalEdit->setText(SettingsStore::gridIntervalText(s.gridInterval));

    ui->axisFontButton->setText(fontCaption(s.axisFont));
    ui->titleFontButton->setText(fontCaption(s.titleFont));
    ui->scaleFontButton->setText(fontCaption(s.scaleFont));
    ui->infoFontButton->setText(fontCaption(s.infoFont));
}

void CPlotDlg::showGridState(int gridType)
{
    const bool grid = gridType != NoGrid;
    ui->gridColorButton->setVisible(grid);
    ui->gridColorLabel->setVisible(grid);
    // The centre grid has no spacing.
    ui->intervalEdit->setEnabled(grid && gridType != CenterGrid);
}

void CPlotDlg::indexChangedGrid(int index)
{
    showGridState(index);
}

void CPlotDlg::indexChangedColorMode(int index)
{
    const bool second = index == Alternating;
    ui->color1ButtonDiagram->setEnabled(true);
    ui->color2ButtonDiagram->setEnabled(second);
    ui->color2ButtonDiagram->setVisible(second);
}

void CPlotDlg::applySelection()
{
    PlotSettings &s = mainWindow->plotSettings;

    // Every button is read, also a hidden one.
    for (const ColorButton &button : colorButtons())
        s.*button.color = getWidgetBackgroundColor(button.button);

    s.endPointSize = ui->endPointSizeCombo->currentIndex() + 1;
    s.lineWidth = ui->lineWidthCombo->currentIndex() + 1;
    s.sectorLineWidth = ui->sectorFieldLineWidthCombo->currentIndex() + 1;
    s.centerSize = ui->centerSizeCombo->currentIndex() + 1;

    readIndex(ui->endPointCombo, PlotSettingBounds::MarkerShapes.high, s.EndpointType);
    readIndex(ui->centerOfMassCombo, PlotSettingBounds::MarkerShapes.high, s.CenterOfMassType);
    readIndex(ui->GridCombo, PlotSettingBounds::GridTypes.high, s.GridType);

    readChecked(ui->showEndpointsCB, s.showOnlyEndpoints);
    readChecked(ui->showCenterOfMassCB, s.showCenterofMass);
    readChecked(ui->showAdditionalInfo, s.showPlotInfo);
    readChecked(ui->showAdditionalInfoDiagram, s.showDiagramInfo);
    readChecked(ui->showAxis, s.showAxisOnEachSide);

    // Read also while the edit is disabled. Anything that is not a finite
    // number above 0 ("abc", 0, -5, nan) gives 10, so the grid always has
    // a spacing.
    bool ok = false;
    const double interval = ui->intervalEdit->text().toDouble(&ok);
    if (ok && PlotSettingBounds::isGridInterval(interval)) {
        s.gridInterval = interval;
    } else {
        s.gridInterval = PlotSettingBounds::DefaultGridInterval;
        ui->intervalEdit->setText(SettingsStore::gridIntervalText(s.gridInterval));
    }

    s.dgrmColorMode = ui->ColorModeCombo->currentIndex();

    // The fonts are already in the settings.
    mainWindow->applyPlotSettingsToAll();
}

void CPlotDlg::closeDialog()
{
    close();
}

void CPlotDlg::reject()
{
    close();
}

void CPlotDlg::chooseColor(QWidget *button)
{
    // A cancelled colour dialog gives an invalid colour, which changes nothing.
    const QColor chosen = QColorDialog::getColor(getWidgetBackgroundColor(button), nullptr);
    setWidgetBackgroundColor(button, chosen);
}

void CPlotDlg::color1() { chooseColor(ui->color1Button); }
void CPlotDlg::endPointColor() { chooseColor(ui->endpointColorButton); }
void CPlotDlg::BgrColor() { chooseColor(ui->BgrColorButton); }
void CPlotDlg::PlotBgrColor() { chooseColor(ui->PlotBgrColorButton); }
void CPlotDlg::color1Diagram() { chooseColor(ui->color1ButtonDiagram); }
void CPlotDlg::color2Diagram() { chooseColor(ui->color2ButtonDiagram); }
void CPlotDlg::BgrColorDiagram() { chooseColor(ui->BgrColorButtonDiagram); }
void CPlotDlg::PlotBgrColorDiagram() { chooseColor(ui->PlotBgrColorButtonDiagram); }
void CPlotDlg::GridColor() { chooseColor(ui->gridColorButton); }
void CPlotDlg::changeInfoColor() { chooseColor(ui->infoColorButton); }
void CPlotDlg::changeCenterColor() { chooseColor(ui->centerColorButton); }
void CPlotDlg::changeSectorColor() { chooseColor(ui->sectorFieldColorButton); }
void CPlotDlg::changeInfoColorDiagram() { chooseColor(ui->infoColorButtonDiagram); }

void CPlotDlg::chooseFont(QPushButton *button, QFont &font)
{
    // Starts from the stored font, not from the caption; a confirmed font
    // is stored at once, open plots take it with the next Apply.
    bool confirmed = false;
    const QFont start = fontDialogStart(font);
    QFont chosen = QFontDialog::getFont(&confirmed, start, this);
    if (!confirmed)
        return;
    // The face it stood for, untouched: keep the stored name.
    if (chosen.family() == start.family())
        chosen.setFamily(font.family());
    font = chosen;
    button->setText(fontCaption(font));
}

void CPlotDlg::changeTitleFont()
{
    chooseFont(ui->titleFontButton, mainWindow->plotSettings.titleFont);
}

void CPlotDlg::changeAxisFont()
{
    chooseFont(ui->axisFontButton, mainWindow->plotSettings.axisFont);
}

void CPlotDlg::changeScaleFont()
{
    chooseFont(ui->scaleFontButton, mainWindow->plotSettings.scaleFont);
}

void CPlotDlg::changeInfoFont()
{
    chooseFont(ui->infoFontButton, mainWindow->plotSettings.infoFont);
}

void CPlotDlg::saveSettings()
{
    // Only what is in the settings now: pending colours are not written.
    const QString document = PlotSettingsFile::documentText(mainWindow->plotSettings);
    const QString name = QFileDialog::getSaveFileName(this, tr("Save File"), QString(),
                                                      tr("xml (*.xml)"));
    // Text mode as ever: line ends as the platform writes them.
    saveFileOrReport(this, name, [&document](QIODevice *file) {
        file->setTextModeEnabled(true);
        QTextStream out(file);
        out << document;
        out.flush();
        return out.status() == QTextStream::Ok;
    });
}

void CPlotDlg::loadSettings()
{
    const QString name = QFileDialog::getOpenFileName(this, tr("Open File"), QString(),
                                                      tr("xml (*.xml)"));
    if (name.isEmpty())
        return;
    // A file that cannot be read ends the load silently, one that holds no
    // settings (or is far too large to) with the parsing error.
    switch (PlotSettingsFile::readFile(name, mainWindow->plotSettings)) {
    case PlotSettingsFile::ReadResult::NotOpened:
        return;
    case PlotSettingsFile::ReadResult::NotSettings:
        QMessageBox::information(this, QStringLiteral("XML Parsing Error"),
                                 QStringLiteral("XML Parsing Error"), QMessageBox::Ok);
        return;
    case PlotSettingsFile::ReadResult::Read:
        break;
    }
    // Open plots take the values with the next Apply.
    updateFromSettings();
}

void CPlotDlg::setWidgetBackgroundColor(QWidget *widget, QColor color)
{
    if (color.isValid())
        widget->setStyleSheet(QLatin1String("background-color:") + color.name());
}

QColor CPlotDlg::getWidgetBackgroundColor(QWidget *widget)
{
    // The palette follows the style sheet only once the widget is polished;
    // a button on a page never shown must still read its pending colour.
    widget->ensurePolished();
    return widget->palette().color(QPalette::Button);
}

void CPlotDlg::closeEvent(QCloseEvent *event)
{
    event->accept();
    // The main window discards the dialog it holds; one it no longer holds
    // must not make it discard a newer one, and goes by itself.
    if (mainWindow->plotOptionsDlg == this)
        mainWindow->plotOptionsDialogClosed();
    else
        deleteLater();
}
