/*
 * Hands the four values to QFont unchanged, weight 0 included.
 */
#include "app/plotsettings.h"

QFont makeSettingsFont(const QString &family, int pointSize, int weight, bool italic)
{
    return QFont(family, pointSize, weight, italic);
}
