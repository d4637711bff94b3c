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

bool saveFileOrReport(QWidget *parent, const QString &fileName,
                      const std::function<bool(QIODevice *)> &write)
{
    if (fileName.isEmpty())
        return false;

    QString failure;
    const QFileInfo info(fileName);
    // Not in text mode: the line ends are written as they are.
    if (info.exists() && !info.isFile()) {
        // A device or a pipe is written to, never replaced by a new file.
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            failure = file.errorString();
        else
            failure = writeFailure(file, write);
    } else {
        QSaveFile file(fileName);
        if (!file.open(QIODevice::WriteOnly)) {
            failure = file.errorString();
        } else {
            failure = writeFailure(file, write);
            if (!failure.isNull())
                file.cancelWriting();
            else if (!file.commit())
                failure = file.errorString();
        }
    }
    if (failure.isNull())
        return true;
    QMessageBox::information(parent, QString(),
                             QStringLiteral("The file %1 was not saved: %2.")
                                     .arg(QDir::toNativeSeparators(fileName), failure));
    return false;
}
