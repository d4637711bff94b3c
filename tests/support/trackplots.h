#ifndef TRACKPLOTS_H
#define TRACKPLOTS_H

#include "app/mainwindow.h"
#include "plot/cplot.h"
#include "plot/ctracklayer.h"
#include "tests/support/trackfixtures.h"

#include <QList>
#include <QPointF>
#include <QVector>

namespace TestSupport {

// A trajectory plot (kind 0), circular field (1, radius `param1`) or sector
// field (2, position `param1`, interior angle `param2`) of the tracks, in
// the workspace as a launcher leaves it; the dataset is in mm and min.
inline CPlot *openTrackPlot(MainWindow &window, const QList<QVector<QPointF>> &tracks, int kind,
                            int param1 = 0, int param2 = 90)
{
    auto *plot = new CPlot(&window);
    plot->setDatasetInfo(1, 1, QStringLiteral("mm"), QStringLiteral("min"));
    const TrackSet set = trackSet(tracks);
    plot->setTrackData(set.points, set.trackLengths, set.trackCount, QStringLiteral("mm"), 1,
                       kind == SectorField ? 1 : kind == CircularField ? 2 : 0);
    if (kind == SectorField)
        plot->drawSectorField(param1, param2, 0, 0);
    else if (kind == CircularField)
        plot->drawCircularField(param1, 0, 0);
    window.addWorkspaceWindow(plot);
    plot->replotData(ThisPlotOnly);
    return plot;
}

// The number of points the plot draws of each track it draws.
inline QList<int> drawnTrackCounts(const CPlot &plot)
{
    QList<int> counts;
    for (const QwtPlotItem *item : plot.itemList(CTrackLayer::Rtti)) {
        const auto *layer = static_cast<const CTrackLayer *>(item);
        for (int i = 0; i < layer->trackCount(); ++i)
            counts << layer->track(i).count;
    }
    return counts;
}

} // namespace TestSupport

#endif // TRACKPLOTS_H
