// Saving a plot as one image, and its replay as numbered images.

#include "plot/cplot.h"

#include "app/mainwindow.h"
#include "plot/imagefilenames.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QMessageBox>
#include <QPixmap>
#include <QSaveFile>

namespace {

const char *const OverwriteQuestion = "The file already exists in selected directory. Overwrite?";

} // namespace

// Through a temporary file, so a failed write leaves an older file as it was.
bool CPlot::writeImage(const QPixmap &pixmap, const QString &path, const QString &format)
{
    QSaveFile file(path);
    QString reason;
    if (file.open(QIODevice::WriteOnly)) {
        QImageWriter writer(&file, format.toLatin1());
        writer.setQuality(100);
        if (writer.write(pixmap.toImage())) {
            if (file.commit())
                return true;
            reason = file.errorString();
        } else {
            reason = writer.errorString();
            file.cancelWriting();
        }
    } else {
        reason = file.errorString();
    }
    QMessageBox::information(nullptr, QString(),
                             QStringLiteral("The image could not be written to ")
                                 + QDir::toNativeSeparators(path) + QStringLiteral(": ")
                                 + reason);
    return false;
}

bool CPlot::chooseImageTarget(ImageTarget &target)
{
    const QString filterList = tr("BMP (*.bmp);;PNG (*.png)");
    const QString startPath = mainWindow ? mainWindow->saveFileDir : QString();
    QFileDialog dialog(this, tr("Export Image"), startPath, filterList);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Asked below, for the name that is really written.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString chosen = dialog.selectedFiles().constFirst();
    if (chosen.isEmpty())
        return false;

    const bool png = dialog.selectedNameFilter() == filterList.section(QStringLiteral(";;"), 1, 1);
    target = imageTarget(chosen, png, dialog.directory().absolutePath());
    if (mainWindow)
        mainWindow->saveFileDir = chosen;
    return true;
}

void CPlot::exportPlotSlot()
{
    ImageTarget target;
    if (!chooseImageTarget(target))
        return;
    const QPixmap pixmap = grab();
    const QString path = target.filePath();
    if (QFileInfo::exists(path)
        && QMessageBox::information(nullptr, QString(), QLatin1String(OverwriteQuestion),
                                    QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return;
    writeImage(pixmap, path, target.format);
}

void CPlot::saveAnimationSequence()
{
    ImageTarget target;
    if (!chooseImageTarget(target))
        return;

    animating = true;
    showFramePoints(0);
    bool yesToAll = false;
    for (int frame = 1; frame <= frameCount; ++frame) {
        showFramePoints(frame);
        drawAnimationFrame();
        const QPixmap pixmap = grab();
        const QString path = target.sequenceFilePath(frame);
        if (!yesToAll && QFileInfo::exists(path)) {
            if (QMessageBox::information(nullptr, QString(), QLatin1String(OverwriteQuestion),
                                         QMessageBox::YesToAll | QMessageBox::Cancel)
                != QMessageBox::YesToAll)
                break;
            yesToAll = true;
        }
        // The later frames would fail the same way.
        if (!writeImage(pixmap, path, target.format))
            break;
    }
    animating = false;
}
