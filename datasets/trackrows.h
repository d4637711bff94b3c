#ifndef TRACKROWS_H
#define TRACKROWS_H

#include <QVector>

// The imported rows of a track file, four integers per row in file order:
// track, slice, x, y. Kept flat so a million rows stay one allocation.
using TrackRows = QVector<int>;

#endif // TRACKROWS_H
