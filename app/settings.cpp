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
    move(position);
    resize(windowSize);
    plotSettings = readPlotSettings(store);
}

void MainWindow::writeSettings()
{
    QSettings store(organizationName(), applicationName());
    store.setValue(QStringLiteral("pos"), pos());
    store.setValue(QStringLiteral("size"), size());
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
