#ifndef PLOTSETTINGBOUNDS_H
#define PLOTSETTINGBOUNDS_H

#include "app/plotsettings.h"

#include <cmath>

// The values the plot options dialog can give. The settings store and the
// plot settings file are read from outside, and a value beyond these is
// never taken from them: the drawing and the dialog rely on them.
namespace PlotSettingBounds {

struct Range
{
    int low;
    int high;
    constexpr bool contains(int value) const { return value >= low && value <= high; }
};

constexpr Range GridTypes{NoGrid, VertHorizontalGrid};
constexpr Range MarkerShapes{Ellipse, Cross};
constexpr Range LineWidths{1, 7};
constexpr Range SymbolSizes{1, 30};
constexpr Range ColorModes{Alternating, Plain};
constexpr Range FontPointSizes{1, 512};  // the font dialog's own limit
constexpr Range FontWeights{0, 99};

// No setting is a longer text; a font family of a megabyte is an attack.
constexpr int MaxTextLength = 256;

inline bool isGridInterval(double value)
{
    return std::isfinite(value) && value > 0;
}

// What an interval that is not one becomes, so the grid always has a spacing.
constexpr double DefaultGridInterval = 10;

} // namespace PlotSettingBounds

#endif // PLOTSETTINGBOUNDS_H
