#ifndef CPLOTDLG_H
#define CPLOTDLG_H

#include "app/plotsettings.h"

#include <QColor>
#include <QList>
#include <QDialog>

#include <memory>

class MainWindow;
class QPushButton;
class Ui_PlotOptionsDlg;

// The plot options dialog. It edits the main window's plot settings in
// place and keeps no copy of them: a chosen colour waits in its button's
// background until "Apply settings", a font confirmed in the font dialog
// goes into the settings at once, everything else is read on Apply.
class CPlotDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CPlotDlg(MainWindow *parent);
    ~CPlotDlg() override;

    // Fills every widget from the main window's plot settings.
    void updateFromSettings();

    // What a font button shows: the family and the size.
    static QString fontCaption(const QFont &font);

public slots:
    void indexChangedGrid(int index);
    void indexChangedColorMode(int index);
    void applySelection();
    void closeDialog();
    void color1();
    void endPointColor();
    void BgrColor();
    void PlotBgrColor();
    void color1Diagram();
    void color2Diagram();
    void BgrColorDiagram();
    void PlotBgrColorDiagram();
    void changeTitleFont();
    void changeAxisFont();
    void GridColor();
    void changeScaleFont();
    void changeInfoFont();
    void changeInfoColor();
    void changeCenterColor();
    void changeSectorColor();
    void saveSettings();
    void loadSettings();
    void changeInfoColorDiagram();
    void setWidgetBackgroundColor(QWidget *widget, QColor color);
    QColor getWidgetBackgroundColor(QWidget *widget);
    // Escape ends the dialog as "Close" does, so the main window learns of it.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Each colour button with the value it holds pending.
    struct ColorButton
    {
        QPushButton *button;
        QColor PlotSettings::*color;
    };
    QList<ColorButton> colorButtons() const;

    void showGridState(int gridType);
    void chooseColor(QWidget *button);
    void chooseFont(QPushButton *button, QFont &font);

    std::unique_ptr<Ui_PlotOptionsDlg> ui;
    MainWindow *mainWindow;
};

#endif // CPLOTDLG_H
