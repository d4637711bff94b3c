/*
 * Drives the image export of a plot from end to end: a real main window, real save dialogs and
 * message boxes, and real files in a temporary folder. Each export goes through an ExportRun,
 * which is given the answers first, then triggers the plot's action while a ModalCatcher hands it
 * the modal windows, and afterwards holds what those windows showed. The tests then compare this
 * record, the files in the folder and the state the plot was left in. One window serves all tests,
 * while the folder and the remembered save path are renewed for each, so a plot must be closed
 * before its folder goes.
 */
#include "app/mainwindow.h"
#include "plot/canimationcontrol.h"
#include "plot/cplot.h"
#include "plot/imagefilenames.h"
#include "tests/support/plotkinds.h"
#include "tests/support/contextmenu.h"
#include "tests/support/nonregularfiles.h"
#include "tests/support/testsupport.h"
#include "tests/support/trackplots.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>

#include <qwt_plot_marker.h>
#include <qwt_text.h>

#include <memory>

#include <sys/stat.h>

using namespace TestSupport;

namespace {

// These texts are compared with the filters the dialog offers and are also used to select one of
// them, so they must match the dialog's wording exactly.
const QString Bmp = QStringLiteral("BMP (*.bmp)");
const QString Png = QStringLiteral("PNG (*.png)");
const QString Overwrite =
        QStringLiteral("The file already exists in selected directory. Overwrite?");

// Three tracks, the longest of 3 points: three frames. The sector around
// 0 degrees holds 2, then 1, then 1 of the end points.
const QList<QVector<QPointF>> ThreeFrames{{{0, 0}, {10, 0}, {0, 10}},
                                          {{0, 0}, {0, -10}, {10, 1}},
                                          {{0, 0}, {10, 2}, {-10, 0}}};

// What the save dialog and the message boxes showed, and how they were
// answered: the file dialog with a folder, a filter and a typed name, or
// cancelled; each message box with the next button of `answers` (Escape
// for EscapeKey), or through its escape or default button when none is left.
struct ExportRun
{
    // Shares the answer list with the standard buttons, whose values are all positive, so -1
    // cannot be mistaken for one of them.
    static constexpr int EscapeKey = -1;

    // With no arguments the typed name is empty, which makes the run cancel the file dialog.
    ExportRun(const QString &folder = QString(), const QString &filter = QString(),
              const QString &typed = QString())
        : folder(folder), filter(filter), typed(typed)
    {
    }

    QString folder;
    QString filter;
    QString typed;             // empty: cancel the file dialog
    QString removeAfterAccept; // a folder taken away once the name is chosen
    // Used up from the front, one for each message box. A queued button must be one the box really
    // has, because button() returns null for any other and the click goes through that pointer.
    QList<int> answers;
    // Any other modal window, before the catcher dismisses it: return true
    // to leave it be.
    std::function<bool(QWidget *)> otherModal;

    QString dialogTitle;
    QStringList dialogFilters;
    QString dialogStartFolder;
    QStringList dialogStartSelection;
    // Starts as true so that a run in which no file dialog appeared fails a test that expects the
    // dialog not to ask.
    bool dialogAsksOverwrite = true;
    QWidget *dialogParent = nullptr;
    QStringList boxTexts;
    QStringList boxTitles;
    QList<QMessageBox::StandardButtons> boxButtons;
    QList<QWidget *> boxParents;

    // Performs the action with the handler in place; the action returns only when its dialogs are
    // done, so the recorded fields are complete afterwards. The message box lists are appended to,
    // not reset, so use a new ExportRun for each export whose boxes are counted. QVERIFY returns
    // from this method only: the calling test goes on, though it is already marked as failed.
    void run(const std::function<void()> &action)
    {
        ModalCatcher catcher;
        // Returning true tells the catcher that the window has been dealt with; returning false
        // leaves it to the catcher to dismiss. The dialog's state is read before anything is
        // changed, so the start values are those the export code set.
        catcher.handler = [this](QWidget *widget) {
            if (auto *dialog = qobject_cast<QFileDialog *>(widget)) {
                dialogTitle = dialog->windowTitle();
                dialogFilters = dialog->nameFilters();
                dialogStartFolder = dialog->directory().absolutePath();
                dialogStartSelection = dialog->selectedFiles();
                dialogAsksOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
                dialogParent = dialog->parentWidget();
                if (typed.isEmpty()) {
                    dialog->reject();
                    return true;
                }
                // Comes before the name is typed, because a bare name is resolved against the
                // dialog's current folder.
                dialog->setDirectory(folder);
                // The filter first: choosing one rewrites a typed suffix.
                dialog->selectNameFilter(filter);
                // This is the object name inside Qt's own widget dialog; a native dialog has no
                // such child, so these tests need the Qt one.
                auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                edit->setText(typed);
                QTest::keyClick(edit, Qt::Key_Return);
                // Done before the handler returns, so the export finds the folder missing when it
                // comes to write.
                if (!removeAfterAccept.isEmpty())
                    QDir(removeAfterAccept).removeRecursively();
                return true;
            }
            if (auto *box = qobject_cast<QMessageBox *>(widget)) {
                boxTexts << box->text();
                boxTitles << box->windowTitle();
                boxButtons << box->standardButtons();
                boxParents << box->parentWidget();
                if (!answers.isEmpty()) {
                    // Taken out before the click, so that a further box raised by this answer gets
                    // the next one in the list.
                    const int answer = answers.takeFirst();
                    if (answer == EscapeKey)
                        QTest::keyClick(box, Qt::Key_Escape);
                    else
                        box->button(QMessageBox::StandardButton(answer))->click();
                    return true;
                }
                return false;
            }
            // An unset otherModal counts as false, so an unexpected modal window is dismissed
            // instead of blocking the test.
            return otherModal && otherModal(widget);
        };
        action();
        QVERIFY(!catcher.watchdogFired);
    }
};

// Returns a null image if the file is missing or unreadable, which then fails the size and format
// checks of the callers.
QImage readImage(const QString &path, QByteArray *format = nullptr)
{
    QImageReader reader(path);
    // Asked before read(), since a reader whose image has already been read reports an empty
    // format. The answer rests on the file's data, so a PNG written under a .bmp name would be
    // noticed.
    if (format)
        *format = reader.format();
    return reader.read();
}

// Puts a file that is no image in the way of an export. Its three bytes tell an untouched file
// from an overwritten one: contents() still gives "old" only if nothing was written.
void writeJunk(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old");
}

// A file that cannot be opened gives an empty array, so comparing with "old" also fails when the
// file has been deleted.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and feeds a test from the slot
// of the same name with _data. init() and cleanup() surround each data row, not just each test, so
// no row sees files left by another.
class ImageExportTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void namingRule_data();
    void namingRule();
    void sequenceNames();
    void savePlot_data();
    void savePlot();
    void cancelledDialog();
    void savedFromTheContextMenu();
    void overwriteOneImage_data();
    void overwriteOneImage();
    void replayAndSequenceOfASectorField();
    void yesToAllOverwritesTheRest();
    void cancelWritesNoLaterFrame();
    void failedWriteIsReported_data();
    void failedWriteIsReported();
    void specialTargetIsNeverReplaced_data();
    void specialTargetIsNeverReplaced();
    void pngIsCompressedAndExact();
    void longSequenceShowsProgressAndCancels();

private:
    // Created once in initTestCase() and reset in cleanupTestCase(), while the application object
    // still exists, as widgets require.
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QTemporaryDir> dir;
};

void ImageExportTest::initTestCase()
{
    window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void ImageExportTest::cleanupTestCase()
{
    window.reset();
}

void ImageExportTest::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // The window outlives the tests and remembers the last chosen path; without clearing it a
    // dialog would start in a folder that is already deleted.
    window->saveFileDir.clear();
}

void ImageExportTest::cleanup()
{
    // The order matters: close the plots, let deletions that were only posted take place, and
    // remove the folder last. Otherwise a plot could live on into the next test.
    window->workspace->closeAllSubWindows();
    processDeferredDeletes();
    dir.reset();
}

// The name is cut at its first dot, not its last, and the format alone gives the suffix:
// "plot.final.png" as BMP becomes "plot.bmp". A name that starts with a dot therefore has nothing
// left but the suffix, so ".hidden.bmp" becomes ".bmp". Dots in a folder's name do not count, as
// "/d/v1.2/plot" shows.
void ImageExportTest::namingRule_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("png");
    QTest::addColumn<QString>("expected");
    QTest::newRow("second dot") << "/d/plot.final.png" << false << "/d/plot.bmp";
    QTest::newRow("own suffix") << "/d/run.png" << true << "/d/run.png";
    QTest::newRow("other suffix") << "/d/run.bmp" << true << "/d/run.png";
    QTest::newRow("no suffix") << "/d/result" << false << "/d/result.bmp";
    QTest::newRow("without folder") << "result.png" << false << "/dialog/result.bmp";
    QTest::newRow("relative folder") << "sub/result" << true << "/dialog/sub/result.png";
    QTest::newRow("leading dot") << "/d/.png" << true << "/d/.png";
    QTest::newRow("hidden name") << "/d/.hidden.bmp" << false << "/d/.bmp";
    QTest::newRow("dotted folder") << "/d/v1.2/plot" << true << "/d/v1.2/plot.png";
}

void ImageExportTest::namingRule()
{
    QFETCH(QString, chosen);
    QFETCH(bool, png);
    QFETCH(QString, expected);
    // The third argument is the folder for names that are not absolute: "sub/result" becomes
    // "/dialog/sub/result.png", while names under /d ignore it.
    const ImageTarget target = imageTarget(chosen, png, QStringLiteral("/dialog"));
    QCOMPARE(target.filePath(), expected);
    QCOMPARE(target.format, png ? QStringLiteral("png") : QStringLiteral("bmp"));
}

// The frame number goes in front of the name, filled with zeros to five digits so that files sort
// in frame order. Five is a minimum width, not a limit: frame 123456 keeps all its digits.
void ImageExportTest::sequenceNames()
{
    const ImageTarget target = imageTarget(QStringLiteral("/d/run.png"), true, QString());
    QCOMPARE(target.sequenceFilePath(1), QStringLiteral("/d/00001_run.png"));
    QCOMPARE(target.sequenceFilePath(2), QStringLiteral("/d/00002_run.png"));
    QCOMPARE(target.sequenceFilePath(99999), QStringLiteral("/d/99999_run.png"));
    QCOMPARE(target.sequenceFilePath(123456), QStringLiteral("/d/123456_run.png"));
}

// The typed and the written name differ on purpose. In the first row a name ending in .png is
// typed under the BMP filter, and the filter wins: the file is plot.bmp and holds BMP data.
void ImageExportTest::savePlot_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("trajectory plot as BMP")
            << int(TrajectoryPlot) << Bmp << "plot.final.png" << "plot.bmp" << QByteArray("bmp");
    QTest::newRow("sector field as PNG")
            << int(SectorField) << Png << "field" << "field.png" << QByteArray("png");
    QTest::newRow("name starting with a dot")
            << int(TrajectoryPlot) << Png << ".hidden.png" << ".png" << QByteArray("png");
    QTest::newRow("rose diagram as PNG")
            << int(RoseDiagram) << Png << "rose.png" << "rose.png" << QByteArray("png");
}

void ImageExportTest::savePlot()
{
    QFETCH(int, kind);
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, format);

    auto *plot = new CPlot(window.get());
    setUpPlotKind(*plot, kind);
    window->addWorkspaceWindow(plot);
    // The two sizes take effect with replotData(), so it has to run before the size is checked.
    // The odd proportions would show up swapped sides.
    plot->plotWidth = 420;
    plot->plotHeight = 360;
    plot->replotData(ThisPlotOnly);
    QCOMPARE(plot->size(), QSize(420, 360));

    ExportRun run(dir->path(), filter, typed);
    run.run([plot]() { plot->savePlotAction->trigger(); });
    QCOMPARE(run.dialogTitle, QStringLiteral("Export Image"));
    QCOMPARE(run.dialogFilters, QStringList({Bmp, Png}));
    // The dialog must leave the question to the plot: it only knows the typed name, and the file
    // written may have another one, as with "plot.final.png" and "plot.bmp".
    QVERIFY(!run.dialogAsksOverwrite);
    QCOMPARE(run.dialogParent, plot);
    QVERIFY(run.boxTexts.isEmpty());

    const QString path = dir->filePath(written);
    QByteArray readFormat;
    const QImage image = readImage(path, &readFormat);
    QCOMPARE(readFormat, format);
    QCOMPARE(image.size(), QSize(420, 360));
    // The whole widget: scales and titles around the canvas.
    QCOMPARE(image, plot->grab().toImage().convertToFormat(image.format()));
    // Hidden files are included because ".png" is one on Unix. Comparing the whole list also
    // proves that no temporary file stays behind.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{written});
    // The path is remembered as it was typed, not as it was written: "plot.final.png" here,
    // although the file is plot.bmp.
    QCOMPARE(window->saveFileDir, dir->filePath(typed));
    if (!qEnvironmentVariableIsEmpty("TANDREVO_SHOTS"))
        QFile::copy(path, qEnvironmentVariable("TANDREVO_SHOTS") + QLatin1Char('/') + written);

    // The next dialog, on another plot, starts at that path.
    auto *other = new CPlot(window.get());
    setUpPlotKind(*other, TrajectoryPlot);
    window->addWorkspaceWindow(other);
    // No name is given, so this dialog is cancelled once its start folder and selection have been
    // recorded.
    ExportRun next;
    next.run([other]() { other->saveSequenceAction->trigger(); });
    QCOMPARE(next.dialogStartFolder, dir->path());
    QCOMPARE(next.dialogStartSelection, QStringList{dir->filePath(typed)});
}

void ImageExportTest::cancelledDialog()
{
    CPlot *plot = openTrackPlot(*window, ThreeFrames, TrajectoryPlot);
    window->saveFileDir = dir->filePath(QStringLiteral("before.png"));
    // Both exports must leave everything as it was on cancel: the remembered path, the empty
    // folder and the plot, which still draws all three points of each track.
    for (QAction *action : {plot->savePlotAction, plot->saveSequenceAction}) {
        ExportRun run;
        run.run([action]() { action->trigger(); });
        QCOMPARE(run.dialogTitle, QStringLiteral("Export Image"));
    }
    QCOMPARE(window->saveFileDir, dir->filePath(QStringLiteral("before.png")));
    QVERIFY(QDir(dir->path()).entryList(QDir::Files).isEmpty());
    QVERIFY(!plot->animating);
    QCOMPARE(drawnTrackCounts(*plot), QList<int>({3, 3, 3}));
}

void ImageExportTest::savedFromTheContextMenu()
{
    CPlot *plot = openTrackPlot(*window, ThreeFrames, CircularField, 5);
    ExportRun run(dir->path(), Png, QStringLiteral("menu"));
    // run() takes an action without a result, so the outcome of the menu choice is carried out
    // through this variable and checked afterwards.
    bool chosen = false;
    run.run([plot, &chosen]() {
        chosen = chooseFromContextMenu(plot, QStringLiteral("Save plot"));
    });
    QVERIFY(chosen);
    QCOMPARE(run.dialogTitle, QStringLiteral("Export Image"));
    QCOMPARE(readImage(dir->filePath(QStringLiteral("menu.png"))).size(), plot->size());
}

void ImageExportTest::overwriteOneImage_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("overwritten");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("No") << int(QMessageBox::No) << false;
    // Closing the box with Escape has to count as No, so that the existing file is only replaced
    // on an explicit Yes.
    QTest::newRow("Escape") << int(ExportRun::EscapeKey) << false;
}

void ImageExportTest::overwriteOneImage()
{
    QFETCH(int, answer);
    QFETCH(bool, overwritten);
    CPlot *plot = openTrackPlot(*window, ThreeFrames, TrajectoryPlot);
    const QString path = dir->filePath(QStringLiteral("result.bmp"));
    writeJunk(path);

    // "result" has no suffix, yet the question must come for result.bmp: the check for an existing
    // file has to use the final name, not the typed one.
    ExportRun run(dir->path(), Bmp, QStringLiteral("result"));
    run.answers << answer;
    run.run([plot]() { plot->exportPlotSlot(); });
    QCOMPARE(run.boxTexts, QStringList{Overwrite});
    // A list with one empty string: one box was shown and it had no title. An empty list would
    // mean no box at all.
    QCOMPARE(run.boxTitles, QStringList{QString()});
    QCOMPARE(run.boxButtons.value(0), QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(run.boxParents.value(0), nullptr);
    if (overwritten)
        QCOMPARE(readImage(path).size(), plot->size());
    else
        QCOMPARE(contents(path), QByteArray("old"));
}

void ImageExportTest::replayAndSequenceOfASectorField()
{
    CPlot *plot = openTrackPlot(*window, ThreeFrames, SectorField, 0, 90);

    // Replayed through the control first; closing it leaves the last frame.
    plot->animatePlotAction->trigger();
    CAnimationControl *control = plot->animationControl;
    QVERIFY(control);
    QTest::mouseClick(control->forwardBtn, Qt::LeftButton);
    QStringList counts;
    // Steps the replay by calling plotAnimation() directly, so the test does not depend on the
    // timing of a timer. Only the first line of the marker's text is kept, the one with the
    // counts.
    for (int frame = 1; frame <= 3; ++frame) {
        plot->plotAnimation();
        counts << plot->infoMarker->label().text().section(QLatin1Char('\n'), 0, 0);
    }
    // The first frame's text is left out. At the second points, (10, 0) and (10, 2) lie near the
    // positive x axis and (0, -10) does not, so 2 are inside and 1 outside. At the third, only
    // (10, 1) does, so it is 1 and 2.
    QCOMPARE(counts.mid(1),
             QStringList({"Number of tracks: 0003, Counts inside: 0002, Counts outside: 0001",
                          "Number of tracks: 0003, Counts inside: 0001, Counts outside: 0002"}));
    control->close();
    processDeferredDeletes();
    QVERIFY(!plot->animating);

    ExportRun run(dir->path(), Png, QStringLiteral("run.png"));
    run.run([plot]() { plot->saveSequenceAction->trigger(); });
    QVERIFY(run.boxTexts.isEmpty());
    const QStringList names{"00001_run.png", "00002_run.png", "00003_run.png"};
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), names);
    QCOMPARE(window->saveFileDir, dir->filePath(QStringLiteral("run.png")));

    QList<QImage> images;
    for (const QString &name : names) {
        QByteArray format;
        images << readImage(dir->filePath(name), &format);
        QCOMPARE(format, QByteArray("png"));
        QCOMPARE(images.last().size(), plot->size());
    }
    // Different pictures show that the plot was redrawn for each frame, not saved three times as
    // it stood.
    QVERIFY(images[0] != images[1]);
    QVERIFY(images[1] != images[2]);
    // The plot shows the last frame until its next redraw.
    QVERIFY(!plot->animating);
    QCOMPARE(images[2], plot->grab().toImage().convertToFormat(images[2].format()));
    QCOMPARE(plot->visibleCounts, QList<int>({3, 3, 3}));

    if (!qEnvironmentVariableIsEmpty("TANDREVO_SHOTS")) {
        const QString shots = qEnvironmentVariable("TANDREVO_SHOTS");
        for (const QString &name : names)
            QFile::copy(dir->filePath(name), shots + QLatin1Char('/') + name);
    }
}

void ImageExportTest::yesToAllOverwritesTheRest()
{
    CPlot *plot = openTrackPlot(*window, ThreeFrames, TrajectoryPlot);
    // Frames 1 and 3 exist and frame 2 does not. The question comes at frame 1, and the answer
    // must still hold at frame 3 after a frame that needed none; a second box would make boxTexts
    // longer than one.
    writeJunk(dir->filePath(QStringLiteral("00001_run.bmp")));
    writeJunk(dir->filePath(QStringLiteral("00003_run.bmp")));

    ExportRun run(dir->path(), Bmp, QStringLiteral("run.png"));
    run.answers << QMessageBox::YesToAll;
    run.run([plot]() { plot->saveAnimationSequence(); });
    QCOMPARE(run.boxTexts, QStringList{Overwrite});
    QCOMPARE(run.boxTitles, QStringList{QString()});
    QCOMPARE(run.boxButtons.value(0), QMessageBox::YesToAll | QMessageBox::Cancel);
    QCOMPARE(run.boxParents.value(0), nullptr);
    // Frames 1 and 3 held "old", so reading all three as BMP images of the plot's size proves that
    // they were replaced.
    for (int frame = 1; frame <= 3; ++frame) {
        QByteArray format;
        const QImage image =
                readImage(dir->filePath(QString::asprintf("%05d_run.bmp", frame)), &format);
        QCOMPARE(format, QByteArray("bmp"));
        QCOMPARE(image.size(), plot->size());
    }
}

void ImageExportTest::cancelWritesNoLaterFrame()
{
    CPlot *plot = openTrackPlot(*window, ThreeFrames, TrajectoryPlot);
    // Only the second frame is in the way, so the first is written without a question and the
    // Cancel falls in the middle of the sequence.
    writeJunk(dir->filePath(QStringLiteral("00002_run.png")));

    ExportRun run(dir->path(), Png, QStringLiteral("run.png"));
    run.answers << QMessageBox::Cancel;
    run.run([plot]() { plot->saveAnimationSequence(); });
    QCOMPARE(run.boxTexts, QStringList{Overwrite});
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files),
             QStringList({"00001_run.png", "00002_run.png"}));
    QCOMPARE(contents(dir->filePath(QStringLiteral("00002_run.png"))), QByteArray("old"));
    QVERIFY(!plot->animating);
    // Each frame is drawn before its file name is asked about, so after the Cancel at frame 2 the
    // plot shows two points of each track. The next replotData() brings back all three.
    QCOMPARE(drawnTrackCounts(*plot), QList<int>({2, 2, 2}));
    plot->replotData(ThisPlotOnly);
    QCOMPARE(drawnTrackCounts(*plot), QList<int>({3, 3, 3}));
}

void ImageExportTest::failedWriteIsReported_data()
{
    QTest::addColumn<bool>("sequence");
    QTest::newRow("one image") << false;
    QTest::newRow("sequence") << true;
}

void ImageExportTest::failedWriteIsReported()
{
    QFETCH(bool, sequence);
    CPlot *plot = openTrackPlot(*window, ThreeFrames, TrajectoryPlot);
    const QString gone = dir->filePath(QStringLiteral("gone"));
    QVERIFY(QDir().mkpath(gone));

    ExportRun run(gone, Png, QStringLiteral("image.png"));
    // The folder exists while the dialog checks the name and is gone when the file is to be
    // written. A missing folder makes the write fail for root too, which a read-only one would
    // not.
    run.removeAfterAccept = gone;
    run.run([plot, sequence]() {
        if (sequence)
            plot->saveAnimationSequence();
        else
            plot->exportPlotSlot();
    });
    // One report, and the sequence stops at the frame that failed.
    QCOMPARE(run.boxTexts.size(), 1);
    const QString path = QDir::toNativeSeparators(
            gone + (sequence ? QStringLiteral("/00001_image.png") : QStringLiteral("/image.png")));
    // Only the beginning is compared, because the reason at the end comes from the failed write
    // and can differ between systems.
    QVERIFY2(run.boxTexts[0].startsWith(QStringLiteral("The file ") + path
                                        + QStringLiteral(" was not saved: ")),
             qPrintable(run.boxTexts[0]));
    QCOMPARE(run.boxTitles, QStringList{QString()});
    // The export must not create the missing folder again to get its file written.
    QVERIFY(!QFileInfo::exists(gone));
    QVERIFY(!plot->animating);
}

void ImageExportTest::specialTargetIsNeverReplaced_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("sequence");
    QTest::newRow("named pipe, one image") << "pipe" << false;
    QTest::newRow("named pipe, sequence") << "pipe" << true;
    QTest::newRow("device, one image") << "device" << false;
}

// An existing pipe or device of the image's name is refused without being
// opened and stays what it was; before, a new file was renamed over it.
void ImageExportTest::specialTargetIsNeverReplaced()
{
    QFETCH(QString, kind);
    QFETCH(bool, sequence);
    CPlot *plot = openTrackPlot(*window, ThreeFrames, TrajectoryPlot);
    const QString path = dir->filePath(sequence ? QStringLiteral("00001_image.png")
                                                : QStringLiteral("image.png"));
    // Stays null in the device rows, and the checks below use it to tell the two kinds apart. As a
    // local variable it is gone before cleanup() removes the folder.
    std::unique_ptr<FifoGuard> pipe;
    if (kind == QLatin1String("pipe")) {
        pipe = std::make_unique<FifoGuard>(path);
        QVERIFY(pipe->created());
    } else if (!makeNullDeviceNode(path)) {
        QSKIP("no device node can be made here (not root)");
    }

    ExportRun run(dir->path(), Png, QStringLiteral("image.png"));
    // The sequence's box offers Yes to All and Cancel, the single image's box Yes and No, so the
    // answer has to fit the kind of export. The second box, the report, has no answer queued and
    // is dismissed by the catcher.
    run.answers << (sequence ? QMessageBox::YesToAll : QMessageBox::Yes);
    run.run([plot, sequence]() {
        if (sequence)
            plot->saveAnimationSequence();
        else
            plot->exportPlotSlot();
    });
    // Asked about the existing name, then told, and the sequence stops.
    QCOMPARE(run.boxTexts.size(), 2);
    QCOMPARE(run.boxTexts[0], Overwrite);
    QCOMPARE(run.boxTexts[1], QStringLiteral("The file %1 was not saved: it is not a regular file.")
                                      .arg(QDir::toNativeSeparators(path)));
    struct stat status;
    // lstat() looks at the directory entry itself, so a symbolic link put in its place would not
    // pass as the pipe or device.
    QVERIFY(::lstat(QFile::encodeName(path).constData(), &status) == 0);
    QVERIFY(pipe ? S_ISFIFO(status.st_mode) : S_ISCHR(status.st_mode));
    if (pipe)
        QVERIFY(!pipe->fired());
    // On Unix, QDir lists pipes and devices only with the System filter; without it the list would
    // be empty here.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{QFileInfo(path).fileName()});
    QVERIFY(!plot->animating);
}

// PNG is lossless at any compression: written compressed, the image is a
// fraction of its pixels' size and the same picture.
void ImageExportTest::pngIsCompressedAndExact()
{
    CPlot *plot = openTrackPlot(*window, ThreeFrames, TrajectoryPlot);
    plot->plotWidth = plot->plotHeight = 500;
    plot->replotData(ThisPlotOnly);

    ExportRun run(dir->path(), Png, QStringLiteral("plot.png"));
    run.run([plot]() { plot->exportPlotSlot(); });
    QVERIFY(run.boxTexts.isEmpty());
    const QString path = dir->filePath(QStringLiteral("plot.png"));
    QByteArray format;
    const QImage image = readImage(path, &format);
    QCOMPARE(format, QByteArray("png"));
    QCOMPARE(image.size(), QSize(500, 500));
    QCOMPARE(image, plot->grab().toImage().convertToFormat(image.format()));
    // Uncompressed, its 500 x 500 pixels take 750 KB.
    const qint64 size = QFileInfo(path).size();
    // The limit is a tenth of the raw size: 500 x 500 x 3 bytes are 750000, so the file must stay
    // below 75000.
    QVERIFY2(size < 500 * 500 * 3 / 10, qPrintable(QString::number(size)));
}

// A sequence of many frames shows which frame it saves; Cancel stops it
// after the frame being saved, and the frames written stay.
void ImageExportTest::longSequenceShowsProgressAndCancels()
{
    // Both tracks get 30 points, and the number of frames follows the longest track, hence 30
    // frames.
    QList<QVector<QPointF>> tracks{{}, {}};
    for (int i = 0; i < 30; ++i) {
        tracks[0] << QPointF(i, i);
        tracks[1] << QPointF(-i, 2 * i);
    }
    CPlot *plot = openTrackPlot(*window, tracks, TrajectoryPlot);
    QCOMPARE(plot->frameCount, 30);

    // Becomes null by itself when the dialog is deleted, which lets the watcher and the final
    // check notice its end without touching a dead object.
    QPointer<QProgressDialog> progress;
    QStringList labels;
    QString cancelledAt;
    Qt::WindowFlags flags;
    int width = 0;
    int titleWidth = 0;
    QTimer watcher;
    // A zero interval fires whenever the event loop is run, so the watcher gets its turn while the
    // sequence is still saving.
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&]() {
        if (!progress || !cancelledAt.isEmpty())
            return;
        // A width of 0 means not measured yet; the window's flags and sizes are taken once, when
        // the dialog is first seen.
        if (!width) {
            flags = progress->windowFlags();
            width = progress->width();
            titleWidth = progress->fontMetrics().horizontalAdvance(progress->windowTitle());
        }
        const QString label = progress->labelText();
        // On an empty list value(-1) gives an empty string, so the first label is always added.
        // Later ones are added only when the text changes, as the watcher can fire several times
        // during one frame.
        if (!label.isEmpty() && labels.value(labels.size() - 1) != label)
            labels << label;
        if (labels.size() >= 4) {
            // Set before the click, so that a watcher call made while the click is handled returns
            // at once and does not cancel twice.
            cancelledAt = label;
            if (!qEnvironmentVariableIsEmpty("TANDREVO_SHOTS"))
                progress->grab().save(qEnvironmentVariable("TANDREVO_SHOTS")
                                      + QStringLiteral("/sequence-progress.png"));
            QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
        }
    });
    ExportRun run(dir->path(), Png, QStringLiteral("run.png"));
    run.otherModal = [&](QWidget *widget) {
        progress = qobject_cast<QProgressDialog *>(widget);
        if (!progress)
            return false;
        // Leaves the dialog open for the watcher. Other modal windows get false above and are
        // dismissed.
        watcher.start();
        return true;
    };
    run.run([plot]() { plot->saveAnimationSequence(); });

    QVERIFY(progress.isNull());   // gone when the sequence ends
    QVERIFY(run.boxTexts.isEmpty());
    // A title bar with close only, wide enough for its title.
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY2(width > titleWidth + 100, qPrintable(QStringLiteral("%1 for a title of %2")
                                                          .arg(width).arg(titleWidth)));
    // One label a frame, as far as the watcher saw them.
    const int stopped = cancelledAt.section(QLatin1Char(' '), 2, 2).toInt();
    for (int i = 0; i < labels.size(); ++i) {
        QCOMPARE(labels[i], QStringLiteral("Saving frame %1 of 30")
                                    .arg(stopped - labels.size() + 1 + i));
    }
    // Seen between two frames: the frame of the label was not begun.
    QVERIFY2(stopped >= 4 && stopped <= 30, qPrintable(cancelledAt));
    QStringList written;
    // The frame named on the label is not among the files: stopped at 5, frames 1 to 4 are on
    // disk.
    for (int frame = 1; frame < stopped; ++frame)
        written << QString::asprintf("%05d_run.png", frame);
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), written);
    QVERIFY(!plot->animating);
}

// A class with Q_OBJECT in a source file needs its moc output included in the same file, after the
// class.
TANDREVO_TEST_MAIN(ImageExportTest)
#include "tst_imageexport.moc"
