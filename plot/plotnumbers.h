#ifndef PLOTNUMBERS_H
#define PLOTNUMBERS_H

#include <limits>

// Number helpers shared by the plot drawings.
namespace PlotNumbers {

constexpr double Pi = 3.141592653589793;

inline double radians(double degrees)
{
    return degrees * Pi / 180;
}

// Truncates toward zero, kept inside the int range; NaN gives 0.
inline int truncToInt(double value)
{
    if (!(value == value))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

// a + b without passing the int limit, for the margins added to extents.
inline int addClamped(int a, int b)
{
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(sum);
}

} // namespace PlotNumbers

#endif // PLOTNUMBERS_H
