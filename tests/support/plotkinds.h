/*
 * Fills a plot with one small fixed dataset in the form its kind needs, and gives each kind a
 * readable name. Both functions take the kind as a plain int and have an answer for values outside
 * the enum.
 */
#ifndef PLOTKINDS_H
#define PLOTKINDS_H

#include "plot/cplot.h"
#include "tests/support/trackfixtures.h"

#include <QList>
#include <QString>
#include <QVector>

namespace TestSupport {

// Sets a plot up as the given PlotKind with a little data, as a launcher
// would; the dataset is in mm and min.
inline void setUpPlotKind(CPlot &plot, int kind)
{
    plot.setDatasetInfo(1, 1, QStringLiteral("mm"), QStringLiteral("min"));
    const TrackSet set = trackSet({{{0, 0}, {3, 4}, {8, 9}}, {{0, 0}, {-2, 1}}});
    const QList<double> bins = QVector<double>(36, 2).toList();
    switch (kind) {
    case TrajectoryPlot:
    case SectorField:
    case CircularField:
        // The last argument has its own numbering: 0 for trajectories, 1 for sectors, 2 for
        // circles. The table in plotKindName() has the circular field before the sector field, so
        // the kind can't simply be passed on.
        plot.setTrackData(set.points, set.trackLengths, set.trackCount, QStringLiteral("mm"), 1,
                          kind == TrajectoryPlot ? 0 : kind == SectorField ? 1 : 2);
        if (kind == SectorField)
            plot.drawSectorField(30, 66, 1, 1);
        else if (kind == CircularField)
            plot.drawCircularField(5, 1, 1);
        break;
    case RoseDiagram:
        plot.setRoseDiagram(bins, 10, 30);
        break;
    case BarDiagram:
        plot.setBarDiagram(bins, 10, 30, 360, 0, 360, QStringLiteral("x axis [deg]"),
                           QStringLiteral("y axis [counts]"));
        break;
    case CircularDiagram:
        plot.setCircularDiagram(bins, 10, 30);
        break;
    default:
        plot.setDensityDiagram(QVector<double>(360, 0.5).toList());
        break;
    }
}

// The kind is the index into the table, so the names must stay in the order of the enum. A value
// below 0 or above DensityDiagram, such as -1, reads "table".
inline QString plotKindName(int kind)
{
    static const char *const names[] = {"trajectory plot", "circular field", "sector field",
                                        "rose diagram",    "bar diagram",    "circular diagram",
                                        "density diagram"};
    return kind >= 0 && kind <= DensityDiagram ? QString::fromLatin1(names[kind])
                                               : QStringLiteral("table");
}

} // namespace TestSupport

#endif // PLOTKINDS_H
