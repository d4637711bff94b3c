/*
 * Turns the path chosen for a plot image into folder, file name and format, and derives the
 * numbered names of animation frames from it.
 */
#include "plot/imagefilenames.h"

#include <QDir>
#include <QFileInfo>

QString ImageTarget::filePath() const
{
    return QDir(directory).filePath(fileName);
}

QString ImageTarget::sequenceFilePath(int frame) const
{
    return QDir(directory).filePath(sequenceFileName(frame, fileName));
}

ImageTarget imageTarget(const QString &chosenPath, bool pngFilter,
                        const QString &dialogDirectory)
{
    QFileInfo chosen(chosenPath);
    if (chosen.isRelative())
        chosen.setFile(QDir(dialogDirectory).absoluteFilePath(chosenPath));

    ImageTarget target;
    // Only the folder is made absolute and cleaned; the name is cut separately, so "scan.v2.tif"
    // becomes "scan.png" or "scan.bmp".
    target.directory = QDir::cleanPath(chosen.absolutePath());
    target.format = pngFilter ? QStringLiteral("png") : QStringLiteral("bmp");
    // Everything from the first dot on goes, so a name that starts with a
    // dot keeps only the suffix.
    target.fileName = chosen.fileName().section(QLatin1Char('.'), 0, 0) + QLatin1Char('.')
                      + target.format;
    return target;
}

QString sequenceFileName(int frame, const QString &name)
{
    // The precision pads with zeros: frame 7 gives "00007_", 123456 gives "123456_".
    return QString::asprintf("%5.5d_", frame) + name;
}
