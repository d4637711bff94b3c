#ifndef DATATABLEMODEL_H
#define DATATABLEMODEL_H

#include "datasets/trackrows.h"

#include <QAbstractTableModel>
#include <QList>
#include <QVector>

// The original- and current-data tables as models over the dataset's own
// lists: a cell's text is made when a view or a save asks for it, so a
// table of millions of rows costs next to nothing to open. The models keep
// (shared) copies of the lists, so a table shows the dataset as it was
// when it was opened.

// Columns "Track", "Slice", "X", "Y"; read-only cells.
class DataTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    // The text of a cell within the table; null for a cell left empty.
    virtual QString text(int row, int column) const = 0;
};

// The rows as imported: four integers a row.
class OriginalDataModel : public DataTableModel
{
    Q_OBJECT

public:
    explicit OriginalDataModel(const TrackRows &rows, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;

protected:
    QString text(int row, int column) const override;

private:
    TrackRows rows;
};

// The processed points, numbered by their track's position and their own
// position in it. A row per point; should the track lengths add up to
// fewer points, the rows past them stay empty.
class CurrentDataModel : public DataTableModel
{
    Q_OBJECT

public:
    CurrentDataModel(const QList<double> &points, const QList<int> &trackLengths,
                     int trackCount, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;

protected:
    QString text(int row, int column) const override;

private:
    QList<double> points;
    // The first row of every track, ascending, then the end of the last.
    QVector<int> trackStarts;
};

#endif // DATATABLEMODEL_H
