#ifndef DATASETSETTINGS_H
#define DATASETSETTINGS_H

#include <QStringList>

// The 21 texts with which a dataset is processed, exactly as the set-up
// form holds them; an empty list means "no settings".
using DatasetSettings = QStringList;

#endif // DATASETSETTINGS_H
