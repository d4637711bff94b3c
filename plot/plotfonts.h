#ifndef PLOTFONTS_H
#define PLOTFONTS_H

#include <QFont>

// The font a plot draws for a font of the plot settings. The settings keep
// their weight as stored (the defaults have weight 0), but fontconfig would
// pick the thinnest face for a weight that low: anything below the light
// weight is drawn at normal weight. The family list is pinned to the font's
// own family, so a widget or painter font cannot lend it another one (a
// family that exists only as a fontconfig alias, like "Arial", would lose).
QFont plotDrawingFont(const QFont &stored);

#endif // PLOTFONTS_H
