#ifndef SIZEDLIST_H
#define SIZEDLIST_H

#include <QList>

// A list of n default values, to be overwritten through its iterators.
// QList has no resize, and filling a million-point list by append costs a
// library call per value; here a short seed doubles itself by block copies
// into room reserved once, and at most n / 32 values are appended singly.
template <typename T>
QList<T> sizedList(int n)
{
    QList<T> list;
    if (n <= 0)
        return list;
    list.reserve(n);
    int doublings = 0;
    while ((n >> doublings) >= 64)
        ++doublings;
    const int seed = n >> doublings;
    for (int i = 0; i < seed; ++i)
        list.append(T());
    for (int i = 0; i < doublings; ++i)
        list.append(list);
    while (list.size() < n)
        list.append(T());
    return list;
}

#endif // SIZEDLIST_H
