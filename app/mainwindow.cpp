#include "app/mainwindow.h"

#include "app/dialogflags.h"
#include "app/formfit.h"
#include "datasets/initialisation.h"
#include "options/cplotdlg.h"
#include "plot/cdiagramsdlg.h"
#include "plot/cplotsdlg.h"
#include "plot/fieldsteering.h"
#include "statistics/cstatistikdlg.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLayout>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalMapper>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace {

// Keeps a dock at most `limit` wide unless its contents need more with this
// platform's fonts: the set-up form's captions must stay whole. The need is
// known only once the form is polished and laid out, so it follows the
// dock's layout requests.
class DockWidthLimit : public QObject
{
public:
    DockWidthLimit(QDockWidget *dock, int limit) : QObject(dock), dock(dock), limit(limit)
    {
        dock->installEventFilter(this);
        update();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == dock && (event->type() == QEvent::Show || changesLayoutNeed(event)))
            update();
        return false;
    }

private:
    void update() { dock->setMaximumWidth(qMax(limit, dock->minimumSizeHint().width())); }

    QDockWidget *dock;
    int limit;
};

} // namespace

MainWindow::MainWindow()
    : QMainWindow(nullptr)
{
    keepCloseOnlyWindowsNormal();
    workspace = new QMdiArea;
    // A window placed partly outside the workspace must stay reachable.
    workspace->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    workspace->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(workspace);
    // A click into the empty workspace takes the focus from the dock, so
    // the steering keys reach the field plots again.
    workspace->setFocusPolicy(Qt::ClickFocus);
    // The workspace would take the arrow keys that steer the field plots.
    workspace->installEventFilter(new FieldKeyForwarder(this));
    connect(workspace, &QMdiArea::subWindowActivated, this, &MainWindow::updateMenus);

    windowMapper = new QSignalMapper(this);
    connect(windowMapper, &QSignalMapper::mappedWidget, this, [this](QWidget *window) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(window))
            workspace->setActiveSubWindow(sub);
    });

    initialisation = new Initialisation(this);

    createActions();
    createMenus();
    createToolBars();
    createStatusBar();
    createDockWindows();
    updateMenus();

    setWindowTitle(tr("Tandrevo"));
    readSettings();
}

MainWindow::~MainWindow()
{
    // The workspace reports its windows' deactivation while the base class
    // deletes it, when this object is no longer a MainWindow.
    disconnect(workspace, nullptr, this, nullptr);
}

void MainWindow::createActions()
{
    auto makeAction = [this](const QString &icon, const QString &text, const QString &shortcut,
                             const QString &statusTip) {
        auto *action = icon.isEmpty() ? new QAction(text, this)
                                      : new QAction(QIcon(icon), text, this);
        if (!shortcut.isEmpty())
            action->setShortcut(QKeySequence(shortcut));
        if (!statusTip.isEmpty())
            action->setStatusTip(statusTip);
        return action;
    };

    importAct = makeAction(QStringLiteral(":/images/open.png"), tr("&Import data"),
                           tr("Ctrl+I"), tr("Import data"));
    connect(importAct, &QAction::triggered, this, &MainWindow::importData);

    exitAct = makeAction(QString(), tr("E&xit"), tr("Ctrl+Q"), tr("Exit the application"));
    connect(exitAct, &QAction::triggered, qApp, &QApplication::closeAllWindows);

    closeAct = makeAction(QString(), tr("Cl&ose"), tr("Ctrl+F4"), tr("Close the active window"));
    connect(closeAct, &QAction::triggered, workspace, &QMdiArea::closeActiveSubWindow);

    closeAllAct = makeAction(QStringLiteral(":/images/closeAll.png"), tr("Close all"), QString(),
                             tr("Close all the windows"));
    connect(closeAllAct, &QAction::triggered, workspace, &QMdiArea::closeAllSubWindows);

    tileAct = makeAction(QString(), tr("&Tile"), QString(), tr("Tile the windows"));
    connect(tileAct, &QAction::triggered, workspace, &QMdiArea::tileSubWindows);

    cascadeAct = makeAction(QString(), tr("&Cascade"), QString(), tr("Cascade the windows"));
    connect(cascadeAct, &QAction::triggered, this, &MainWindow::cascadeWindows);

    arrangeAct = makeAction(QString(), tr("Arrange &icons"), QString(), tr("Arrange the icons"));
    connect(arrangeAct, &QAction::triggered, this, &MainWindow::arrangeIcons);

    nextAct = makeAction(QString(), tr("Ne&xt"), tr("Ctrl+F6"),
                         tr("Move the focus to the next window"));
    connect(nextAct, &QAction::triggered, workspace, &QMdiArea::activateNextSubWindow);

    previousAct = makeAction(QString(), tr("Pre&vious"), tr("Ctrl+Shift+F6"),
                             tr("Move the focus to the previous window"));
    connect(previousAct, &QAction::triggered, workspace, &QMdiArea::activatePreviousSubWindow);

    plotAct = makeAction(QStringLiteral(":/images/plot.png"), tr("Plot data"), QString(), QString());
    connect(plotAct, &QAction::triggered, this, &MainWindow::plotData);

    plotSectorAct = makeAction(QStringLiteral(":/images/plotSector.png"), tr("Sector plots"),
                               QString(), QString());
    connect(plotSectorAct, &QAction::triggered, this, &MainWindow::showPlotFeatures);

    removeAct = makeAction(QStringLiteral(":/images/delete.png"), tr("Remove data"), QString(),
                           QString());
    connect(removeAct, &QAction::triggered, this, &MainWindow::removeDatasetSlot);

    diagramAct = makeAction(QStringLiteral(":/images/diagram.png"), tr("Diagrams"), QString(),
                            QString());
    connect(diagramAct, &QAction::triggered, this, &MainWindow::showDiagramFeatures);

    informationAct = makeAction(QStringLiteral(":/images/information.png"),
                                tr("Measured values"), QString(), QString());
    connect(informationAct, &QAction::triggered, this, &MainWindow::showDataInformation);

    statAct = makeAction(QStringLiteral(":/images/stat.png"), tr("Statistics"), QString(),
                         QString());
    connect(statAct, &QAction::triggered, this, &MainWindow::statistikSlot);

    plotOptionsAct = makeAction(QStringLiteral(":/images/plotoptions.png"), tr("Plot settings"),
                                QString(), QString());
    connect(plotOptionsAct, &QAction::triggered, this, &MainWindow::plotOptionsSlot);

    separatorAct = new QAction(this);
    separatorAct->setSeparator(true);

    aboutAct = makeAction(QString(), tr("&About"), QString(),
                          tr("Show the application's About box"));
    connect(aboutAct, &QAction::triggered, this, &MainWindow::about);

    aboutQtAct = makeAction(QString(), tr("About &Qt"), QString(),
                            tr("Show the Qt library's About box"));
    connect(aboutQtAct, &QAction::triggered, qApp, &QApplication::aboutQt);
}

void MainWindow::createMenus()
{
    fileMenu = menuBar()->addMenu(tr("&File"));
    fileMenu->addAction(importAct);
    fileMenu->addSeparator();
    fileMenu->addAction(exitAct);

    windowMenu = menuBar()->addMenu(tr("&Window"));
    updateWindowMenu();
    connect(windowMenu, &QMenu::aboutToShow, this, &MainWindow::updateWindowMenu);

    menuBar()->addSeparator();

    helpMenu = menuBar()->addMenu(tr("&Help"));
    helpMenu->addAction(aboutAct);
    helpMenu->addAction(aboutQtAct);
}

void MainWindow::createToolBars()
{
    fileToolBar = new QToolBar(tr("File"), this);
    addToolBar(Qt::TopToolBarArea, fileToolBar);
    fileToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    fileToolBar->addAction(importAct);
    fileToolBar->addSeparator();
    fileToolBar->addAction(plotAct);
    fileToolBar->addAction(plotSectorAct);
    fileToolBar->addAction(diagramAct);
    fileToolBar->addAction(informationAct);
    fileToolBar->addAction(plotOptionsAct);
    fileToolBar->addAction(statAct);
    fileToolBar->addSeparator();
    fileToolBar->addAction(closeAllAct);
    fileToolBar->addAction(removeAct);
}

void MainWindow::createStatusBar()
{
    statusBar()->showMessage(tr("Ready"));
}

void MainWindow::createDockWindows()
{
    auto *dock = new QDockWidget(tr("Datasets"), this);
    dock->setObjectName(QStringLiteral("datasetsDock"));
    dock->setFeatures(QDockWidget::DockWidgetMovable);
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    auto *splitter = new QSplitter(Qt::Vertical, dock);
    datasetList = new QListWidget(splitter);
    datasetList->setObjectName(QStringLiteral("datasetList"));
    datasetList->setContextMenuPolicy(Qt::CustomContextMenu);
    datasetList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    splitter->addWidget(datasetList);
    splitter->addWidget(initialisation);
    dock->setWidget(splitter);
    new DockWidthLimit(dock, 272);
    addDockWidget(Qt::RightDockWidgetArea, dock);

    connect(datasetList, &QListWidget::customContextMenuRequested,
            this, &MainWindow::clickedListView);
    connect(datasetList, &QListWidget::itemSelectionChanged,
            this, &MainWindow::listViewitemClicked);
}

void MainWindow::updateMenus()
{
    const bool hasWindow = workspace->currentSubWindow() != nullptr;
    closeAct->setEnabled(hasWindow);
    closeAllAct->setEnabled(hasWindow);
    tileAct->setEnabled(hasWindow);
    cascadeAct->setEnabled(hasWindow);
    arrangeAct->setEnabled(hasWindow);
    nextAct->setEnabled(hasWindow);
    previousAct->setEnabled(hasWindow);
    separatorAct->setVisible(hasWindow);
}

void MainWindow::updateWindowMenu()
{
    // Entries the menu made itself are deleted; the shared actions survive.
    windowMenu->clear();
    windowMenu->addAction(closeAct);
    windowMenu->addAction(closeAllAct);
    windowMenu->addSeparator();
    windowMenu->addAction(tileAct);
    windowMenu->addAction(cascadeAct);
    windowMenu->addAction(arrangeAct);
    windowMenu->addSeparator();
    windowMenu->addAction(nextAct);
    windowMenu->addAction(previousAct);
    windowMenu->addAction(separatorAct);

    const QList<QMdiSubWindow *> windows = workspace->subWindowList(QMdiArea::CreationOrder);
    separatorAct->setVisible(!windows.isEmpty());

    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow *window = windows.at(i);
        const QString title = window->widget() ? window->widget()->windowTitle()
                                               : window->windowTitle();
        const QString text = (i < 9 ? tr("&%1 %2") : tr("%1 %2")).arg(i + 1).arg(title);
        QAction *action = windowMenu->addAction(text);
        action->setCheckable(true);
        action->setChecked(window == workspace->currentSubWindow());
        connect(action, &QAction::triggered, windowMapper,
                static_cast<void (QSignalMapper::*)()>(&QSignalMapper::map));
        windowMapper->setMapping(action, window);
    }
}

void MainWindow::arrangeIcons()
{
    // Minimised windows go in rows along the bottom of the workspace; a row
    // that is full continues in a new row above it, so no icon hides another.
    QWidget *viewport = workspace->viewport();
    int x = 0;
    int y = 0;
    bool first = true;
    for (QMdiSubWindow *window : workspace->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isMinimized())
            continue;
        const QSize size = window->size();
        if (first) {
            y = viewport->height() - size.height();
            first = false;
        } else if (x > 0 && x + size.width() > viewport->width()) {
            x = 0;
            y -= size.height();
        }
        window->move(x, y);
        x += size.width();
    }
}

void MainWindow::cascadeWindows()
{
    // Each window keeps its own size, as the old workspace did (QMdiArea's
    // cascade shrinks them to their size hints); only the positions step
    // down and to the right by a title bar's height, starting over at the
    // top, one column further right, where they would leave the workspace.
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : workspace->subWindowList(QMdiArea::CreationOrder)) {
        if (window->isVisible() && !window->isMinimized())
            windows.append(window);
    }
    if (windows.isEmpty())
        return;

    const int step = qMax(1, windows.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight,
                                                                  nullptr, windows.first()));
    const int rows = qMax(1, (workspace->viewport()->height() - 2 * step) / step);
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow *window = windows.at(i);
        if (window->isMaximized())
            window->showNormal();
        const int row = i % rows;
        const int column = i / rows;
        window->move((row + 4 * column) * step, row * step);
        window->raise();
    }
}

QMdiSubWindow *MainWindow::addWorkspaceWindow(QWidget *widget)
{
    const QSize wanted = widget->size();
    QMdiSubWindow *frame = workspace->addSubWindow(widget);

    // The frame's system menu carries Ctrl+F4 too, which would make the
    // "Close" shortcut ambiguous.
    if (QMenu *menu = frame->systemMenu()) {
        for (QAction *action : menu->actions())
            action->setShortcuts({});
    }

    // A widget that deletes itself on close must not leave its frame behind.
    connect(widget, &QObject::destroyed, frame, &QObject::deleteLater);

    frame->show();
    // The frame sizes itself from the widget's size hint; give the widget
    // the size its creator chose instead.
    resizeWorkspaceWindow(widget, wanted);
    return frame;
}

void MainWindow::resizeWorkspaceWindow(QWidget *widget, const QSize &size)
{
    auto *frame = qobject_cast<QMdiSubWindow *>(widget->parentWidget());
    if (!frame || frame->widget() != widget) {
        widget->resize(size);
        return;
    }
    // A maximised or minimised frame keeps the size the user gave it.
    if (frame->isMaximized() || frame->isMinimized())
        return;
    // The frame's layout places the widget only when shown; bring it up to
    // date so the border is measured against the frame's present size.
    if (QLayout *layout = frame->layout()) {
        layout->invalidate();
        layout->activate();
    }
    const QSize border = frame->size() - widget->size();
    // A size typed near the int limit must not wrap around with the border.
    const QSize largest(QWIDGETSIZE_MAX - border.width(), QWIDGETSIZE_MAX - border.height());
    frame->resize(size.boundedTo(largest) + border);
}

QList<QWidget *> MainWindow::workspaceWidgets() const
{
    QList<QWidget *> widgets;
    for (QMdiSubWindow *frame : workspace->subWindowList(QMdiArea::CreationOrder)) {
        if (frame->widget())
            widgets.append(frame->widget());
    }
    return widgets;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    fieldPlots.clear();
    workspace->closeAllSubWindows();

    bool windowStaysOpen = false;
    for (QMdiSubWindow *frame : workspace->subWindowList())
        windowStaysOpen = windowStaysOpen || frame->isVisible();

    if (windowStaysOpen) {
        event->ignore();
    } else {
        writeSettings();
        event->accept();
    }

    delete diagramsDlg;
    diagramsDlg = nullptr;
    delete plotsDlg;
    plotsDlg = nullptr;
    delete statistikDlg;
    statistikDlg = nullptr;
}
