#ifndef SAVEFILE_H
#define SAVEFILE_H

#include <QString>

#include <functional>

class QIODevice;
class QWidget;

// Writes the named file through `write`, which returns false when it could
// not write everything. The file appears whole or not at all: until the
// new one is complete, a file of that name stays as it was. A failure
// (no such folder, no permission, a full disk) is shown in a message box
// over `parent`; an empty name, as a cancelled file dialog gives, writes
// nothing and says nothing. Returns whether the file was saved.
bool saveFileOrReport(QWidget *parent, const QString &fileName,
                      const std::function<bool(QIODevice *)> &write);

#endif // SAVEFILE_H
