#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include "app/plotsettings.h"
#include "app/windowplacement.h"
#include "datasets/datasetsettings.h"
#include "datasets/trackrows.h"
#include "workspace/tablebudget.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QListWidget;
class QListWidgetItem;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPoint;
class QSignalMapper;
class QToolBar;

class CDiagramsDlg;
class CPlot;
class CPlotDlg;
class CPlotsDlg;
class CStatistikDlg;
class Initialisation;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow();
    ~MainWindow() override;

    // Settings store (app/settings.cpp).
    void readSettings();
    void writeSettings();

    // Dataset list and dialogs (plot/, datasets/).
    QList<QListWidgetItem *> selectedDatasets();
    void plotOptionsDialogClosed();

    // Track filters (datasets/).
    void filterTracksByDistance(QList<double> &xValues, QList<double> &yValues,
                                QList<int> &trackLengths, int &trackCount,
                                const QString &kind, double from, double to, int mode);
    void filterTracksByVelocity(QList<double> &xValues, QList<double> &yValues,
                                QList<int> &trackLengths, int &trackCount,
                                double from, double to, int mode, double timeInterval);

    // Apply to all open plots (plot/).
    void applyMarkingToAll(int markingMode, double markingThreshold, QColor markingColor1,
                           QColor markingColor2, int windowKind);
    void applyLabelsToAll(QString xAxisTitle, QString yAxisTitle, QString plotTitle,
                          int windowKind);
    void applyScalingToAll(int xMin, int xMax, double xStep, int yMin, int yMax, double yStep,
                           int plotWidth, int plotHeight, int windowKind);
    void applyPlotSettingsToAll();

    // Field steering (plot/).
    void resetFindMax();
    void updateSectorCounts();

    // Field launchers (plot/).
    void plotCircularFieldData();
    void plotSectorFieldData();

    // Adds a window to the workspace so that the widget keeps its own size
    // and the frame goes when the widget deletes itself.
    QMdiSubWindow *addWorkspaceWindow(QWidget *widget);
    // Gives a widget that may sit in a workspace frame this inner size.
    static void resizeWorkspaceWindow(QWidget *widget, const QSize &size);
    // The workspace's windows, in creation order, as their inner widgets.
    QList<QWidget *> workspaceWidgets() const;

public slots:
    void importData();
    void about();
    void updateMenus();
    void updateWindowMenu();
    void clickedListView(const QPoint &pos);
    void initApplied();
    void plotOptionsSlot();
    void removeDatasetSlot();
    void showOriginalData();
    void showCurrentData();
    void showPlotFeatures();
    void showDiagramFeatures();
    void listViewitemClicked();
    void showDataInformation();
    void findMaxClicked(int currentPlot);
    void diagramSelected(QString selection, int param1, int param2, double param3, bool dataTable);
    void plotSelected(QString selection, int param1, int param2);
    void digramsDialogClosed();
    void plotsDialogClosed();
    void statistikSlot();
    void statDialogClosed();
    void statSelected(QString function, int param1, double param2);
    void plotData();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createActions();
    void createMenus();
    void createToolBars();
    void createStatusBar();
    void createDockWindows();
    void arrangeIcons();
    void cascadeWindows();

public:
    // The dataset store, keyed by each dataset's item in datasetList.
    QHash<QListWidgetItem *, TrackRows> originalDataHash;
    QHash<QListWidgetItem *, QList<double>> currentDataHash;
    QHash<QListWidgetItem *, QList<int>> trackLengthHash;
    QHash<QListWidgetItem *, int> trackCountHash;
    QHash<QListWidgetItem *, QString> lengthUnitHash;
    QHash<QListWidgetItem *, QString> timeUnitHash;
    QHash<QListWidgetItem *, double> calibrationHash;
    QHash<QListWidgetItem *, double> timeIntervalHash;
    QHash<QListWidgetItem *, DatasetSettings> settingsHash;

    // Guarded, so a closed plot can never be reached through the list.
    QList<QPointer<CPlot>> fieldPlots;
    CPlotDlg *plotOptionsDlg = nullptr;
    QList<int> maxDirections;
    int maxPlotNumber = -1;
    int maxIndex = 0;
    int fieldMode = 0;

    PlotSettings plotSettings;
    QString openFileDir;
    QString saveFileDir;

    int sectorAngle = 66;
    int sectorPosition = 0;
    int circleRadius = 10;

    // Memory a statistics table window may take (the data tables hold no
    // items and need none).
    qint64 tableMemoryBudget = TableBudget::defaultBudget();

    QMdiArea *workspace = nullptr;
    QSignalMapper *windowMapper = nullptr;

    QMenu *fileMenu = nullptr;
    QMenu *windowMenu = nullptr;
    QMenu *helpMenu = nullptr;
    QToolBar *fileToolBar = nullptr;

    QAction *importAct = nullptr;
    QAction *exitAct = nullptr;
    QAction *closeAct = nullptr;
    QAction *closeAllAct = nullptr;
    QAction *tileAct = nullptr;
    QAction *cascadeAct = nullptr;
    QAction *arrangeAct = nullptr;
    QAction *nextAct = nullptr;
    QAction *previousAct = nullptr;
    QAction *plotAct = nullptr;
    QAction *plotSectorAct = nullptr;
    QAction *removeAct = nullptr;
    QAction *diagramAct = nullptr;
    QAction *informationAct = nullptr;
    QAction *statAct = nullptr;
    QAction *plotOptionsAct = nullptr;
    QAction *separatorAct = nullptr;
    QAction *aboutAct = nullptr;
    QAction *aboutQtAct = nullptr;

    QListWidget *datasetList = nullptr;
    Initialisation *initialisation = nullptr;
    CDiagramsDlg *diagramsDlg = nullptr;
    CPlotsDlg *plotsDlg = nullptr;
    CStatistikDlg *statistikDlg = nullptr;

private:
    // The window's place as the store held it, and as it was fitted into
    // the screen: until the user moves or resizes the window, the stored
    // values are written back as they were.
    WindowPlace storedPlace;
    WindowPlace restoredPlace;
};

#endif // MAINWINDOW_H
