#ifndef DIAGRAMTABLE_H
#define DIAGRAMTABLE_H

#include <QList>
#include <QString>

class QWidget;
class ResultWindow;

// A table window of a diagram's values: row i holds the number
// firstNumber + i and value i with six significant digits.
ResultWindow *diagramTable(QWidget *parent, const QString &title, const QString &numberHeader,
                           const QString &valueHeader, int firstNumber,
                           const QList<double> &values);

#endif // DIAGRAMTABLE_H
