// Saving a plot as one image, and its replay as numbered images.

#include "plot/cplot.h"

#include "app/dialogflags.h"
#include "app/formfit.h"
#include "app/mainwindow.h"
#include "plot/imagefilenames.h"
#include "workspace/savefile.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QProgressDialog>

namespace {

const char *const OverwriteQuestion = "The file already exists in selected directory. Overwrite?";

// A longer sequence shows how far it got and can be stopped.
constexpr int QuietSequenceFrames = 5;

} // namespace

// Through the shared save, so a failed write leaves an older file as it
// was and a device or a pipe of that name is never replaced.
bool CPlot::writeImage(const QPixmap &pixmap, const QString &path, const QString &format)
{
    const QImage image = pixmap.toImage();
    QString writerFailure;
    QString reason = saveFile(path, [&](QIODevice *device) {
        QImageWriter writer(device, format.toLatin1());
        // PNG is lossless at any compression, and "quality" 100 would mean
        // none: it keeps the writer's default.
        if (format.compare(QLatin1String("png"), Qt::CaseInsensitive) != 0)
            writer.setQuality(100);
        if (writer.write(image))
            return true;
        // The file's own error, when it has one, says more.
        auto *file = qobject_cast<QFileDevice *>(device);
        if (!file || file->error() == QFileDevice::NoError)
            writerFailure = writer.errorString();
        return false;
    });
    if (reason.isNull())
        return true;
    if (!writerFailure.isEmpty())
        reason = writerFailure;
    reportNotSaved(nullptr, path, reason);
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

    // Window-modal, so the workspace cannot change under the sequence; its
    // Cancel is seen between two frames.
    QPointer<QProgressDialog> progress;
    if (frameCount > QuietSequenceFrames) {
        progress = new QProgressDialog(this, closeOnlyDialogFlags());
        progress->setWindowTitle(tr("Save animation sequence"));
        fitWindowTitle(progress);
        progress->setWindowModality(Qt::WindowModal);
        progress->setRange(0, frameCount);
        progress->setMinimumDuration(0);
        progress->setAutoReset(false);
        progress->show();
    }
    const QPointer<CPlot> self(this);

    animating = true;
    showFramePoints(0);
    bool yesToAll = false;
    for (int frame = 1; frame <= frameCount; ++frame) {
        if (progress) {
            progress->setLabelText(
                    QStringLiteral("Saving frame %1 of %2").arg(frame).arg(frameCount));
            // Runs the events: the frames written so far stay.
            progress->setValue(frame - 1);
            if (!self)
                return;   // closed meanwhile, the dialog with it
            if (progress->wasCanceled())
                break;
        }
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
    delete progress;
    animating = false;
}
