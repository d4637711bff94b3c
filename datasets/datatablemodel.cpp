/*
 * Serves table cells on demand from flat lists: data() checks role and bounds, then asks the
 * subclass's text() for the string. One subclass reads four integers a row straight from the
 * imported rows; the other finds track and slice by a binary search in the start rows its
 * constructor adds up from the track lengths. The lists do not change after construction, so row
 * counts and starts stay in step.
 */
#include "datasets/datatablemodel.h"

#include "measures/celltext.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr int ColumnCount = 4;

} // namespace

int DataTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DataTableModel::data(const QModelIndex &index, int role) const
{
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || !index.isValid()
        || index.row() >= rowCount() || index.column() >= ColumnCount)
        return QVariant();
    const QString cell = text(index.row(), index.column());
    return cell.isNull() ? QVariant() : QVariant(cell);
}

QVariant DataTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // Row numbers, placed as an item table places them.
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignVCenter);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || section < 0
        || section >= ColumnCount)
        return QVariant();
    static const char *const labels[ColumnCount] = {
        QT_TRANSLATE_NOOP("MainWindow", "Track"), QT_TRANSLATE_NOOP("MainWindow", "Slice"),
        QT_TRANSLATE_NOOP("MainWindow", "X"), QT_TRANSLATE_NOOP("MainWindow", "Y")};
    return QCoreApplication::translate("MainWindow", labels[section]);
}

Qt::ItemFlags DataTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

OriginalDataModel::OriginalDataModel(const TrackRows &rows, QObject *parent)
    : DataTableModel(parent), rows(rows)
{
}

int OriginalDataModel::rowCount(const QModelIndex &parent) const
{
    // Whole rows only: 10 values make 2 rows.
    return parent.isValid() ? 0 : rows.size() / 4;
}

QString OriginalDataModel::text(int row, int column) const
{
    return cellText(rows.at(4 * row + column));
}

CurrentDataModel::CurrentDataModel(const QList<double> &points, const QList<int> &trackLengths,
                                   int trackCount, QObject *parent)
    : DataTableModel(parent), points(points)
{
    // Tracks past the last point, or past the track count, hold no rows.
    const int rows = points.size() / 2;
    // A negative count becomes 0 and one beyond the list is cut to its size, which keeps at(t) in
    // range.
    const int tracks = qMin(qMax(trackCount, 0), trackLengths.size());
    int start = 0;
    trackStarts.reserve(qMin(tracks, rows) + 1);
    for (int t = 0; t < tracks && start < rows; ++t) {
        trackStarts.append(start);
        // Held between 0 and the rows left, so starts never fall or pass the end: 5 rows with
        // lengths 3, 0, 4 give 0, 3, 3 and the end 5.
        start += qBound(0, trackLengths.at(t), rows - start);
    }
    // Added even without tracks, as text() reads last().
    trackStarts.append(start);
}

int CurrentDataModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : points.size() / 2;
}

QString CurrentDataModel::text(int row, int column) const
{
    if (row >= trackStarts.last())
        return QString();
    switch (column) {
    case 0:
    case 1: {
        // The last track starting at or before the row: the one holding it,
        // as tracks without points start where the next one does.
        const auto next = std::upper_bound(trackStarts.cbegin(), trackStarts.cend(), row);
        // With starts 0, 3, 3, 5, row 4 gives track 2, shown as track 3, slice 1.
        const int track = int(next - trackStarts.cbegin()) - 1;
        return column == 0 ? cellText(track + 1) : cellText(row - trackStarts.at(track));
    }
    default:
        // Points lie in x, y pairs: row 4 has X at 8, Y at 9.
        return cellText(points.at(2 * row + column - 2));
    }
}
