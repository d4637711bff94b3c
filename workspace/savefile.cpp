#include "workspace/savefile.h"

#include <QDir>
#include <QMessageBox>
#include <QSaveFile>

bool saveFileOrReport(QWidget *parent, const QString &fileName,
                      const std::function<bool(QIODevice *)> &write)
{
    if (fileName.isEmpty())
        return false;
    QSaveFile file(fileName);
    QString failure;
    // Not in text mode: the line ends are written as they are.
    if (!file.open(QIODevice::WriteOnly)) {
        failure = file.errorString();
    } else if (!write(&file) || file.error() != QFileDevice::NoError) {
        // A short write (say, on a full disk) leaves the device without error.
        failure = file.error() != QFileDevice::NoError
                ? file.errorString()
                : QStringLiteral("not all of it could be written");
        file.cancelWriting();
    } else if (!file.commit()) {
        failure = file.errorString();
    }
    if (failure.isNull())
        return true;
    QMessageBox::information(parent, QString(),
                             QStringLiteral("The file %1 was not saved: %2")
                                     .arg(QDir::toNativeSeparators(fileName), failure));
    return false;
}
