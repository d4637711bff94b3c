#ifndef DATASETSELECTION_H
#define DATASETSELECTION_H

#include <QList>
#include <QString>

class QListWidget;
class QListWidgetItem;
class QWidget;

// The selected datasets in selection order. When there is nothing to work
// on it reports "No dataset imported" or "No dataset selected" over
// `parent` and returns an empty list.
QList<QListWidgetItem *> selectedDatasetsOrReport(QListWidget *list, QWidget *parent);

// The name a dataset goes by in titles and reports: its file name.
QString datasetName(const QListWidgetItem *item);

// Tells over `parent` that the dataset has no processed tracks to work on.
void reportNotInitialized(const QListWidgetItem *item, QWidget *parent);

#endif // DATASETSELECTION_H
