#ifndef INITIALISATION_H
#define INITIALISATION_H

#include "datasets/datasetsettings.h"

#include <QWidget>

#include <memory>

class Ui_Initialisation;

// The dataset set-up form in the "Datasets" dock. "Apply settings" turns
// the controls into a DatasetSettings list and announces it; the main
// window then processes the selected datasets with it.
class Initialisation : public QWidget
{
    Q_OBJECT

public:
    explicit Initialisation(QWidget *parent);
    ~Initialisation() override;

    // The form's 271 x 442 is its least size: it grows where this
    // platform's fonts need more, so no caption is cut.
    QSize minimumSizeHint() const override;

    // A copy of the list the last "Apply settings" built.
    DatasetSettings getSettings() const;
    // Puts the controls back to their defaults, then shows the list.
    void showDatasetSettings(DatasetSettings settings);

signals:
    void dataAvailable();

public slots:
    void selectionChanged(const QString &text);
    void selectionChangedVelo(const QString &text);
    void selectionChangedDist(const QString &text);
    void unitChanged(const QString &text);

private slots:
    void applyData();

private:
    void resetControls();
    void updateUnitLabels();

    std::unique_ptr<Ui_Initialisation> ui;
    QWidget *mainWindow = nullptr;
    DatasetSettings settings;
};

#endif // INITIALISATION_H
