#ifndef REGULARFILE_H
#define REGULARFILE_H

#include <QString>

class QFile;

// Opens `file` (its name set) for reading when it names a regular file.
// A pipe, a device or a folder is refused without waiting for a writer at
// the other end, as is a file that cannot be opened; `size`, when given,
// receives the file's size. Returns whether the file is open.
bool openRegularFile(QFile &file, qint64 *size = nullptr);

#endif // REGULARFILE_H
