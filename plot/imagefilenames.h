#ifndef IMAGEFILENAMES_H
#define IMAGEFILENAMES_H

#include <QString>

// Where a plot image goes, from the path chosen in the save dialog.
struct ImageTarget
{
    QString directory;   // absolute
    QString fileName;    // base name plus the suffix of the chosen filter
    QString format;      // "png" or "bmp"

    QString filePath() const;
    // The image of animation frame `frame` beside the chosen file.
    QString sequenceFilePath(int frame) const;
};

// The chosen file name up to its first dot, with ".png" when the PNG
// filter was selected and ".bmp" otherwise, in the folder of the chosen
// path; a path without a folder lies in `dialogDirectory`.
ImageTarget imageTarget(const QString &chosenPath, bool pngFilter,
                        const QString &dialogDirectory);

// The frame number with at least five digits, "_", then the name.
QString sequenceFileName(int frame, const QString &name);

#endif // IMAGEFILENAMES_H
