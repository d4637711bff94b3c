#include "app/mainwindow.h"
#include "app/settingsstore.h"

#include <QDir>
#include <QMessageBox>
#include <QSettings>

using namespace SettingsStore;

void MainWindow::readSettings()
{
    QSettings store(organizationName(), applicationName());
    const QPoint position = store.value(QStringLiteral("pos"), QPoint(0, 0)).toPoint();
    const QSize windowSize = store.value(QStringLiteral("size"), QSize(1280, 1024)).toSize();
    openFileDir = store.value(QStringLiteral("openFileDir"), QString()).toString();
    saveFileDir = store.value(QStringLiteral("saveFileDir"), QString()).toString();
    // A stored place can lie off every screen or be far larger than any
    // (a huge size once made every start crash while painting): the window
    // is placed and sized inside the available area of its screen, at its
    // least size already, since growing to that once shown would move it.
    storedPlace = {position, windowSize};
    const WindowPlace fitted = fitWindowPlace(storedPlace, availableAreaAt(position),
                                              windowFrameMargins(this), minimumSizeHint());
    move(fitted.framePos);
    resize(fitted.size);
    restoredPlace = {pos(), size()};
    plotSettings = readPlotSettings(store);
}

void MainWindow::writeSettings()
{
    QSettings store(organizationName(), applicationName());
    const bool untouched = pos() == restoredPlace.framePos && size() == restoredPlace.size;
    store.setValue(QStringLiteral("pos"), untouched ? storedPlace.framePos : pos());
    store.setValue(QStringLiteral("size"), untouched ? storedPlace.size : size());
    store.setValue(QStringLiteral("openFileDir"), openFileDir);
    store.setValue(QStringLiteral("saveFileDir"), saveFileDir);
    writePlotSettings(store, plotSettings);
    // Written now, not when the store goes, so that a failure can be told.
    store.sync();
    if (store.status() == QSettings::AccessError)
        QMessageBox::information(this, QString(),
                                 QStringLiteral("The settings were not saved: %1 cannot be "
                                                "written.")
                                         .arg(QDir::toNativeSeparators(store.fileName())));
}
