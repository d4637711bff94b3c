#ifndef DATASETSELECTION_H
#define DATASETSELECTION_H

#include <QList>

class QListWidget;
class QListWidgetItem;
class QWidget;

// The selected datasets in selection order. When there is nothing to work
// on it reports "No dataset imported" or "No dataset selected" over
// `parent` and returns an empty list.
QList<QListWidgetItem *> selectedDatasetsOrReport(QListWidget *list, QWidget *parent);

#endif // DATASETSELECTION_H
