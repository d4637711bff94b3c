#ifndef INITIALISATION_H
#define INITIALISATION_H

#include "datasets/datasetsettings.h"

#include <QWidget>

class MainWindow;

// The dataset set-up form in the "Datasets" dock.
class Initialisation : public QWidget
{
    Q_OBJECT

public:
    explicit Initialisation(MainWindow *parent);

    DatasetSettings getSettings() const;
    void showDatasetSettings(const DatasetSettings &settings);

signals:
    void dataAvailable();

private:
    DatasetSettings settings;
};

#endif // INITIALISATION_H
