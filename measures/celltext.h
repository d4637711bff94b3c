#ifndef CELLTEXT_H
#define CELLTEXT_H

#include <QString>

// How the result tables print their numbers.

inline QString cellText(int number)
{
    return QString::number(number);
}

inline QString cellText(double number)
{
    return QString::number(number, 'g', 6);
}

#endif // CELLTEXT_H
