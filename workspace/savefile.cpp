#include "workspace/savefile.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>

namespace {

// Why writing failed, or a null text.
QString writeFailure(QFileDevice &file, const std::function<bool(QIODevice *)> &write)
{
    if (!write(&file) || !file.flush() || file.error() != QFileDevice::NoError) {
        // A short write (say, on a full disk) leaves the device without error.
        return file.error() != QFileDevice::NoError
                ? file.errorString()
                : QStringLiteral("not all of it could be written");
    }
    return QString();
}

} // namespace

QString saveFile(const QString &fileName, const std::function<bool(QIODevice *)> &write)
{
    // Opening a pipe for writing waits for a reader, and renaming a new file
    // over a device or a pipe would replace it: neither is ever tried.
    const QFileInfo info(fileName);
    if (info.exists() && !info.isFile())
        return info.isDir() ? QStringLiteral("it is a folder")
                            : QStringLiteral("it is not a regular file");

    // Not in text mode: the line ends are written as they are.
    QSaveFile file(fileName);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QString failure = writeFailure(file, write);
    if (!failure.isNull()) {
        file.cancelWriting();
        return failure;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

bool saveFileOrReport(QWidget *parent, const QString &fileName,
                      const std::function<bool(QIODevice *)> &write)
{
    if (fileName.isEmpty())
        return false;
    const QString failure = saveFile(fileName, write);
    if (failure.isNull())
        return true;
    reportNotSaved(parent, fileName, failure);
    return false;
}

void reportNotSaved(QWidget *parent, const QString &fileName, const QString &reason)
{
    QMessageBox::information(parent, QString(),
                             QStringLiteral("The file %1 was not saved: %2.")
                                     .arg(QDir::toNativeSeparators(fileName), reason));
}
