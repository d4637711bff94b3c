#ifndef TRACKFIXTURES_H
#define TRACKFIXTURES_H

#include "measures/trackset.h"

#include <QList>
#include <QPointF>
#include <QVector>

namespace TestSupport {

// Tracks written as their points, one list per track.
inline TrackSet trackSet(const QList<QVector<QPointF>> &tracks)
{
    TrackSet set;
    for (const QVector<QPointF> &track : tracks) {
        for (const QPointF &p : track)
            set.points << p.x() << p.y();
        set.trackLengths << track.size();
    }
    set.trackCount = tracks.size();
    return set;
}

} // namespace TestSupport

#endif // TRACKFIXTURES_H
