/*
 * Adjusts a copy, so the stored font keeps its weight and families.
 */
#include "plot/plotfonts.h"

#include <QStringList>

QFont plotDrawingFont(const QFont &stored)
{
    QFont font = stored;
    if (font.weight() < QFont::Light)
        font.setWeight(QFont::Normal);
    font.setFamilies(QStringList{font.family()});
    return font;
}
