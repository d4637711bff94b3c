#ifndef SAVEFILE_H
#define SAVEFILE_H

#include <QString>

#include <functional>

class QIODevice;
class QWidget;

// Writes the named file through `write`, which returns false when it could
// not write everything. The file appears whole or not at all: until the
// new one is complete, a file of that name stays as it was. In a folder
// the user may not write, an existing file that may be written is written
// in place instead, as a plain write would (a failure there can leave it
// cut short). An existing name that is no
// regular file (a device, a pipe, a folder) is refused and left as it is,
// without being opened, so nothing waits for the other end of a pipe.
// Returns why the file was not saved, or a null text when it was.
QString saveFile(const QString &fileName, const std::function<bool(QIODevice *)> &write);

// saveFile, with a failure (no such folder, no permission, a full disk)
// shown in a message box over `parent`; an empty name, as a cancelled file
// dialog gives, writes nothing and says nothing. Returns whether the file
// was saved.
bool saveFileOrReport(QWidget *parent, const QString &fileName,
                      const std::function<bool(QIODevice *)> &write);

// The message box of saveFileOrReport, for a save that had its own reason.
void reportNotSaved(QWidget *parent, const QString &fileName, const QString &reason);

#endif // SAVEFILE_H
