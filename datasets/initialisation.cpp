#include "datasets/initialisation.h"

#include "app/mainwindow.h"

Initialisation::Initialisation(MainWindow *parent)
    : QWidget(parent)
{
}

DatasetSettings Initialisation::getSettings() const
{
    return settings;
}

void Initialisation::showDatasetSettings(const DatasetSettings &)
{
}
