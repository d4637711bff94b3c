/*
 * Tests the replay of a plot's tracks, frame by frame, through its animation control. Each test
 * puts a plot on the shared main window, opens the control by the plot's action or context menu,
 * and drives it with simulated clicks, keys and slider moves. Frames are stepped by calling
 * plotAnimation() directly, except where the timer itself is under test. Frame n shows the first n
 * points of a track, or all of them if the track is shorter, and the drawn layers, marker texts
 * and slider are compared with that. The tests share one main window, so cleanup() must remove the
 * controls and plots in between.
 */
#include "app/mainwindow.h"
#include "plot/canimationcontrol.h"
#include "plot/cplot.h"
#include "tests/support/plotdescription.h"
#include "tests/support/contextmenu.h"
#include "tests/support/testsupport.h"
#include "tests/support/trackplots.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <qwt_plot_marker.h>
#include <qwt_text.h>

#include <memory>

using namespace TestSupport;

namespace {

// Tracks of 3 and 5 points: five frames.
const QList<QVector<QPointF>> ShortAndLong{{{0, 0}, {1, 1}, {2, 3}},
                                           {{0, 0}, {-1, 0}, {-2, -1}, {-3, -3}, {-4, -2}}};

// A sector around 0 degrees (-45 to 45): inside, outside per frame
// 2: 2/1, 3: 1/2, 4: 1/2, all points: 1/2.
const QList<QVector<QPointF>> InAndOut{{{0, 0}, {10, 0}, {0, 10}},
                                       {{0, 0}, {0, -10}, {10, 1}, {10, -1}},
                                       {{0, 0}, {10, 2}, {-10, 0}}};

// Builds the exact text expected for a sector at position 0 with an interior angle of 90. The
// total is the sum of both counts, as each track falls on one side. Numbers are padded with zeros:
// sectorInfo(2, 1) gives 0003 tracks, 0002 inside and 0001 outside, then 000 and 090 on the second
// line.
QString sectorInfo(int inside, int outside)
{
    return QString::asprintf("Number of tracks: %4.4d, Counts inside: %4.4d, "
                             "Counts outside: %4.4d\nPosition[deg]: %3.3d, "
                             "Interiour angle[deg]: %3.3d",
                             inside + outside, inside, outside, 0, 90);
}

// Returns the text of each marker in the order describePlot() lists them. Comparing the result
// with a list of one string therefore also proves that no marker from an earlier frame is left on
// the plot.
QStringList markerTexts(const CPlot &plot)
{
    QStringList texts;
    for (const MarkerDescription &marker : describePlot(plot).markers())
        texts << marker.text;
    return texts;
}

} // namespace

// QtTest runs these slots in declaration order and feeds each test from the _data slot of the same
// name. The main window is made once and reused, so a test must not leave a state on it that
// cleanup() does not undo.
class AnimationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void controlForm();
    void openedFromTheContextMenu();
    void placedBelowThePlot();
    void openingKeepsThePicture();
    void framesGrowAndWrap();
    void backwardFirst();
    void intervalAndDrag();
    void userSliderMovesTheFrame();
    void fieldRecountsPerFrame_data();
    void fieldRecountsPerFrame();
    void markingFollowsVisiblePoints();
    void endingTheReplay_data();
    void endingTheReplay();
    void newReplayStartsAfresh();
    void oldControlLeavesANewReplayAlone();
    void closingThePlotDuringAPlay();
    void realTimerSteps();

private:
    // Opens the control through the plot's menu action.
    CAnimationControl *openControl(CPlot *plot);

    std::unique_ptr<MainWindow> window;
};

void AnimationTest::initTestCase()
{
    window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void AnimationTest::cleanupTestCase()
{
    window.reset();
}

void AnimationTest::cleanup()
{
    // Runs after failed tests too, where a control may still be open. The control has the plot as
    // its parent but is a window of its own, so it is found among the top-level widgets and not in
    // the workspace. It is closed before its plot goes.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *control = qobject_cast<CAnimationControl *>(widget))
            control->close();
    }
    window->workspace->closeAllSubWindows();
    // Without this, widgets that were closed but are still waiting for deletion would live on into
    // the next test.
    processDeferredDeletes();
}

CAnimationControl *AnimationTest::openControl(CPlot *plot)
{
    // trigger() runs the connected slot before it returns, so the plot's pointer can be read right
    // after it. A null result means that no control was opened.
    plot->animatePlotAction->trigger();
    return plot->animationControl;
}

// Checks the control before any play. Child widgets are looked up by object name, so the names are
// part of what is tested. The slider's upper end of 5 follows from the longer track in
// ShortAndLong, which has 5 points against 3.
void AnimationTest::controlForm()
{
    CPlot *plot = openTrackPlot(*window, ShortAndLong, TrajectoryPlot);
    CAnimationControl *control = openControl(plot);
    QVERIFY(control);
    QVERIFY(QTest::qWaitForWindowExposed(control));

    QCOMPARE(control->windowTitle(), QStringLiteral("Animation Control"));
    QCOMPARE(control->objectName(), QStringLiteral("Dialog"));
    QCOMPARE(control->windowModality(), Qt::WindowModal);
    QCOMPARE(control->size(), QSize(680, 43));
    QCOMPARE(control->parentWidget(), plot);
    QCOMPARE(control->plot, plot);
    QCOMPARE(QApplication::activeModalWidget(), control);
    QVERIFY(!(control->windowFlags() & Qt::WindowMinMaxButtonsHint));

    const QStringList names{"stopBtn", "backwardBtn", "forwardBtn"};
    const QStringList tips{"Stop", "Backward", "Forward"};
    QPushButton *previous = nullptr;
    for (int i = 0; i < names.size(); ++i) {
        auto *button = control->findChild<QPushButton *>(names[i]);
        QVERIFY(button);
        QCOMPARE(button->toolTip(), tips[i]);
        QVERIFY(button->text().isEmpty());
        QVERIFY(!button->icon().isNull());
        QCOMPARE(button->iconSize(), QSize(32, 32));
        QVERIFY(button->width() > 32 && button->height() > 32);
        // Each button must start no further left than the right edge of the one before it. After
        // the loop, previous holds the forward button, which the slider has to follow.
        if (previous)
            QVERIFY(button->x() >= previous->geometry().right());
        previous = button;
    }

    auto *slider = control->findChild<QSlider *>(QStringLiteral("slider"));
    QVERIFY(slider);
    QCOMPARE(slider->orientation(), Qt::Horizontal);
    QCOMPARE(slider->minimum(), 1);
    QCOMPARE(slider->maximum(), 5);
    QCOMPARE(slider->value(), 1);
    QVERIFY(slider->x() > previous->geometry().right());

    auto *combo = control->findChild<QComboBox *>(QStringLiteral("intervalCombo"));
    QVERIFY(combo);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    QCOMPARE(items, QStringList({"500 ms", "600 ms", "800 ms", "1000 ms", "1200 ms", "1500 ms"}));
    QCOMPARE(combo->currentText(), QStringLiteral("500 ms"));
    QVERIFY(combo->isEnabled());
    QCOMPARE(control->intervalMs, 500);
    auto *label = control->findChild<QLabel *>(QStringLiteral("label"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Interval:"));
    QVERIFY(label->geometry().bottom() <= combo->y());
    // Every widget lies inside the window.
    for (QWidget *child : control->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        QVERIFY2(control->rect().contains(child->geometry()), qPrintable(child->objectName()));

    // A picture of the control is written only when the variable is set; its value is used as the
    // target folder.
    if (!qEnvironmentVariableIsEmpty("TANDREVO_SHOTS")) {
        const QString dir = qEnvironmentVariable("TANDREVO_SHOTS");
        control->grab().save(dir + QStringLiteral("/animation_control.png"));
    }
}

// Goes through the context menu instead of openControl(). The click on forward then shows that a
// control opened this way is connected to its plot, since the plot's timer exists only once a play
// has begun.
void AnimationTest::openedFromTheContextMenu()
{
    CPlot *plot = openTrackPlot(*window, InAndOut, SectorField, 0, 90);
    QVERIFY(chooseFromContextMenu(plot, QStringLiteral("Animate plot")));
    QVERIFY(plot->animationControl);
    QVERIFY(plot->animationControl->isVisible());
    QTest::mouseClick(plot->animationControl->forwardBtn, Qt::LeftButton);
    QVERIFY(plot->animationTimer);
}

void AnimationTest::placedBelowThePlot()
{
    CPlot *plot = openTrackPlot(*window, ShortAndLong, TrajectoryPlot);
    plot->plotHeight = 200;
    plot->replotData(ThisPlotOnly);
    CAnimationControl *control = openControl(plot);
    QVERIFY(QTest::qWaitForWindowExposed(control));
    const QWidget *frame = plot->parentWidget();
    // The control is a separate window, so its position is in screen coordinates. The lower left
    // corner of the plot's surrounding frame is therefore mapped to the screen before the two are
    // compared.
    QCOMPARE(control->frameGeometry().topLeft(), frame->mapToGlobal(QPoint(0, frame->height())));
}

// Opening only prepares the replay: the plot is in animation mode at frame 0, with a visible count
// of 0 for both tracks, no items attached and no timer. The timer comes with the first click on a
// play button.
void AnimationTest::openingKeepsThePicture()
{
    CPlot *plot = openTrackPlot(*window, ShortAndLong, TrajectoryPlot);
    openControl(plot);
    QVERIFY(plot->animating);
    QCOMPARE(plot->currentFrame, 0);
    QCOMPARE(plot->visibleCounts, QList<int>({0, 0}));
    QVERIFY(!plot->animationTimer);
    // Removed through the clearing helper: nothing points at a deleted item.
    QVERIFY(plot->itemList().isEmpty());
    QVERIFY(!plot->infoMarker);
}

void AnimationTest::framesGrowAndWrap()
{
    CPlot *plot = openTrackPlot(*window, ShortAndLong, TrajectoryPlot);
    CAnimationControl *control = openControl(plot);
    QTest::mouseClick(control->forwardBtn, Qt::LeftButton);
    QVERIFY(plot->animationTimer);
    QVERIFY(plot->animationTimer->isActive());
    QCOMPARE(plot->animationTimer->interval(), 500);
    QCOMPARE(plot->animationTimer->parent(), plot);
    // One timer only: a second one would step the frames twice per interval.
    QCOMPARE(plot->findChildren<QTimer *>().size(), 1);
    QVERIFY(!control->intervalCombo->isEnabled());

    // Drawn points of the short and the long track after each step. The short track stays at its 3
    // points from frame 3 on, while the long one grows to 5. Step 5 wraps, as 5 % 5 + 1 is frame
    // 1, and both tracks start again with one point.
    const QList<QList<int>> expected{{1, 1}, {2, 2}, {3, 3}, {3, 4}, {3, 5}, {1, 1}, {2, 2}};
    for (int step = 0; step < expected.size(); ++step) {
        plot->plotAnimation();
        const int frame = step % 5 + 1;
        QCOMPARE(plot->currentFrame, frame);
        QCOMPARE(plot->visibleCounts, expected[step]);
        QCOMPARE(drawnTrackCounts(*plot), expected[step]);
        QCOMPARE(control->slider->value(), frame);
    }
    // After seven frames there is still a single marker, so the info text is replaced and not
    // added to.
    QCOMPARE(markerTexts(*plot), QStringList{"Number of tracks: 2"});
}

// A replay that starts backward goes from frame 0 straight to the last frame, 5, and counts down
// to 1. The sixth step wraps to 5 again, which is why both tracks are drawn whole at the end.
void AnimationTest::backwardFirst()
{
    CPlot *plot = openTrackPlot(*window, ShortAndLong, TrajectoryPlot);
    CAnimationControl *control = openControl(plot);
    QTest::mouseClick(control->backwardBtn, Qt::LeftButton);
    QVERIFY(plot->animationTimer);
    QCOMPARE(plot->animationDirection, -1);
    QList<int> frames;
    for (int step = 0; step < 6; ++step) {
        plot->plotAnimation();
        frames << plot->currentFrame;
    }
    QCOMPARE(frames, QList<int>({5, 4, 3, 2, 1, 5}));
    QCOMPARE(drawnTrackCounts(*plot), QList<int>({3, 5}));

    // A play after a stop goes on from the frame shown.
    QTest::mouseClick(control->stopBtn, Qt::LeftButton);
    QVERIFY(!plot->animationTimer);
    QTest::mouseClick(control->forwardBtn, Qt::LeftButton);
    // Going forward from frame 5 wraps to 1. A replay that had been reset by the stop would also
    // show 1, but only this path starts from the 5 checked above.
    plot->plotAnimation();
    QCOMPARE(plot->currentFrame, 1);
}

// Follows the interval from the list into the timer. The timer takes its interval when a play
// starts, so 600 ms has to be picked before the click on forward.
void AnimationTest::intervalAndDrag()
{
    CPlot *plot = openTrackPlot(*window, ShortAndLong, TrajectoryPlot);
    CAnimationControl *control = openControl(plot);
    // As a user picks it: the key moves to the next item and activates it.
    control->intervalCombo->setFocus();
    QTest::keyClick(control->intervalCombo, Qt::Key_Down);
    QCOMPARE(control->intervalCombo->currentText(), QStringLiteral("600 ms"));
    QCOMPARE(control->intervalMs, 600);
    QTest::mouseClick(control->forwardBtn, Qt::LeftButton);
    QCOMPARE(plot->animationTimer->interval(), 600);
    plot->plotAnimation();

    // A drag during the play stops it at the dragged frame.
    control->slider->setSliderDown(true);
    // With the slider held down, a change of position is reported as a drag. The frame has to
    // follow at once, before the slider is released.
    control->slider->setSliderPosition(4);
    QVERIFY(!plot->animationTimer);
    QCOMPARE(plot->currentFrame, 4);
    QCOMPARE(drawnTrackCounts(*plot), QList<int>({3, 4}));
    control->slider->setSliderPosition(2);
    control->slider->setSliderDown(false);
    QCOMPARE(plot->currentFrame, 2);
    QCOMPARE(drawnTrackCounts(*plot), QList<int>({2, 2}));
    // The drag has removed the timer, yet the list stays locked; it is the stop button that
    // unlocks it.
    QVERIFY(!control->intervalCombo->isEnabled());

    // Stop gives the list back; an interval chosen now counts at the next play.
    QTest::mouseClick(control->stopBtn, Qt::LeftButton);
    QVERIFY(control->intervalCombo->isEnabled());
    QTest::keyClick(control->intervalCombo, Qt::Key_End);
    QCOMPARE(control->intervalMs, 1500);
    // The dragged frame is the starting point: one step backward from frame 2 shows frame 1.
    QTest::mouseClick(control->backwardBtn, Qt::LeftButton);
    QCOMPARE(plot->animationTimer->interval(), 1500);
    plot->plotAnimation();
    QCOMPARE(plot->currentFrame, 1);
}

// The plot must tell its own slider moves from the user's. setSliderValue(3) leaves frame 1 and
// the timer as they are, whereas the End key moves to 5, shows that frame and stops the play. If
// both were treated alike, each timer step would end its own play by moving the slider.
void AnimationTest::userSliderMovesTheFrame()
{
    CPlot *plot = openTrackPlot(*window, ShortAndLong, TrajectoryPlot);
    CAnimationControl *control = openControl(plot);
    QTest::mouseClick(control->forwardBtn, Qt::LeftButton);
    plot->plotAnimation();

    // The program's own slider moves show no other frame.
    control->setSliderValue(3);
    QCOMPARE(plot->currentFrame, 1);
    QVERIFY(plot->animationTimer);

    // A key on the slider is the user's move, like a drag.
    control->slider->setFocus();
    QTest::keyClick(control->slider, Qt::Key_End);
    QCOMPARE(control->slider->value(), 5);
    QCOMPARE(plot->currentFrame, 5);
    QVERIFY(!plot->animationTimer);
    QCOMPARE(drawnTrackCounts(*plot), QList<int>({3, 5}));
}

void AnimationTest::fieldRecountsPerFrame_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("sector field")
            << int(SectorField)
            << QStringList{sectorInfo(2, 1), sectorInfo(1, 2), sectorInfo(1, 2)};
    // A circle of radius 10.1 holds every point but (10, 2).
    const QString radius = QStringLiteral("\nRadius:  10 [mm]");
    // Builds the expected text for a circle from the two counts. The radius line is the same in
    // each text because it shows 10 even for a radius of 10.1.
    auto circle = [&radius](int inside, int outside) {
        return QString::asprintf("Number of tracks: %4.4d, Counts inside: %4.4d, "
                                 "Counts outside: %4.4d",
                                 inside + outside, inside, outside)
               + radius;
    };
    // In frame 2 the third track stands at (10, 2), about 10.2 from the centre and so outside. In
    // frame 3 the points are (0, 10), (10, 1) and (-10, 0); the furthest is about 10.05 away, so
    // all three are inside. Frame 4 moves only the second track, to (10, -1), at the same
    // distance.
    QTest::newRow("circular field")
            << int(CircularField) << QStringList{circle(2, 1), circle(3, 0), circle(3, 0)};
}

void AnimationTest::fieldRecountsPerFrame()
{
    QFETCH(int, kind);
    QFETCH(QStringList, texts);
    CPlot *plot = kind == SectorField ? openTrackPlot(*window, InAndOut, SectorField, 0, 90)
                                      : openTrackPlot(*window, InAndOut, CircularField, 10);
    // openTrackPlot() takes the radius as a whole number, so 10.1 is set afterwards and the plot
    // drawn again before the replay starts.
    if (kind == CircularField) {
        plot->circleRadius = 10.1;
        plot->replotData(ThisPlotOnly);
    }
    CAnimationControl *control = openControl(plot);
    QTest::mouseClick(control->forwardBtn, Qt::LeftButton);
    // Frame 1 is stepped over without a check, as each track then has only its starting point. The
    // recounts are collected from frame 2 on.
    plot->plotAnimation();
    QStringList shown;
    for (int frame = 2; frame <= 4; ++frame) {
        plot->plotAnimation();
        QVERIFY(plot->infoMarker);
        shown << plot->infoMarker->label().text();
    }
    QCOMPARE(shown, texts);
    // At frame 4 the second track shows its fourth point, while the other two have stayed at their
    // 3 points since frame 3.
    QCOMPARE(drawnTrackCounts(*plot), QList<int>({3, 4, 3}));
}

// Marking has to use only the points visible in the frame. With a threshold of 5, the first track
// covers 10 in its first step and counts as faster at frame 2. Over all four steps it covers 11.5,
// about 2.9 per step, and counts as slower. The second track moves 1 per step and is slower
// throughout.
void AnimationTest::markingFollowsVisiblePoints()
{
    // The first track is fast over its first step and slow over the whole.
    const QList<QVector<QPointF>> tracks{{{0, 0}, {10, 0}, {10.5, 0}, {11, 0}, {11.5, 0}},
                                         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}};
    CPlot *plot = openTrackPlot(*window, tracks, TrajectoryPlot);
    plot->markingMode = MarkFasterSlower;
    plot->markingThreshold = 5;
    plot->replotData(ThisPlotOnly);
    const QString whole = QStringLiteral("Number of tracks: 2, Counts faster: 0, Counts slower 2");
    QCOMPARE(markerTexts(*plot), QStringList{whole});

    CAnimationControl *control = openControl(plot);
    control->slider->setSliderDown(true);
    control->slider->setSliderPosition(2);
    control->slider->setSliderDown(false);
    QCOMPARE(markerTexts(*plot),
             QStringList{"Number of tracks: 2, Counts faster: 1, Counts slower 1"});
    const QList<CurveDescription> curves = describePlot(*plot).curves();
    QCOMPARE(curves.size(), 4);
    QCOMPARE(curves[0].pen.color(), QColor(Qt::black));
    QCOMPARE(curves[2].pen.color(), QColor(Qt::red));

    // At the last frame all points are visible, so the text must match the one from before the
    // replay.
    control->slider->setSliderDown(true);
    control->slider->setSliderPosition(5);
    control->slider->setSliderDown(false);
    QCOMPARE(markerTexts(*plot), QStringList{whole});
}

// Four rows: two ways to close the control, each after 4 frames and after none. Frame 4 leaves 3
// and 4 points on the plot. Without any frame the plot would be empty, so the full tracks with 3
// and 5 points are expected.
void AnimationTest::endingTheReplay_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QList<int>>("shownAfter");
    for (const QString how : {"close button", "Escape"}) {
        QTest::newRow(qPrintable(how + " while playing")) << how << 4 << QList<int>{3, 4};
        QTest::newRow(qPrintable(how + " before any frame")) << how << 0 << QList<int>{3, 5};
    }
}

void AnimationTest::endingTheReplay()
{
    QFETCH(QString, how);
    QFETCH(int, frames);
    QFETCH(QList<int>, shownAfter);
    CPlot *plot = openTrackPlot(*window, ShortAndLong, TrajectoryPlot);
    // A guarded pointer, because the control is deleted during the test and the pointer has to
    // turn null by itself for the check further down.
    QPointer<CAnimationControl> control = openControl(plot);
    QVERIFY(QTest::qWaitForWindowExposed(control));
    if (frames > 0) {
        QTest::mouseClick(control->forwardBtn, Qt::LeftButton);
        for (int i = 0; i < frames; ++i)
            plot->plotAnimation();
    }

    if (how == QLatin1String("Escape"))
        QTest::keyClick(control.data(), Qt::Key_Escape);
    else
        control->close();

    QVERIFY(!plot->animationTimer);
    QVERIFY(!plot->animationControl);
    QVERIFY(!plot->animating);
    QCOMPARE(plot->currentFrame, 0);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // The last frame stays; a plot never stays empty.
    QCOMPARE(drawnTrackCounts(*plot), shownAfter);
    processDeferredDeletes();
    QVERIFY(control.isNull());

    // An ordinary redraw shows the whole tracks again, so the frame left on the plot does not
    // limit later drawings.
    plot->replotData(ThisPlotOnly);
    QCOMPARE(drawnTrackCounts(*plot), QList<int>({3, 5}));
}

// The first replay leaves traces that must not carry over: an interval of 600 ms and frame 2. The
// reopened control must begin with 500 ms, slider at 1 and frame 0, and the first step must show
// frame 1, not 3.
void AnimationTest::newReplayStartsAfresh()
{
    CPlot *plot = openTrackPlot(*window, ShortAndLong, TrajectoryPlot);
    CAnimationControl *control = openControl(plot);
    QTest::keyClick(control->intervalCombo, Qt::Key_Down);
    QTest::mouseClick(control->forwardBtn, Qt::LeftButton);
    plot->plotAnimation();
    plot->plotAnimation();
    control->close();
    processDeferredDeletes();

    control = openControl(plot);
    QCOMPARE(plot->currentFrame, 0);
    QCOMPARE(control->slider->value(), 1);
    QCOMPARE(control->intervalMs, 500);
    QCOMPARE(control->intervalCombo->currentIndex(), 0);
    QTest::mouseClick(control->forwardBtn, Qt::LeftButton);
    plot->plotAnimation();
    QCOMPARE(plot->currentFrame, 1);
}

// A closed control lives on until the deferred deletes run, so it can overlap with its successor.
// Its second close, and later its deletion, must not clear the plot's pointer or stop the timer,
// since both now belong to the new control.
void AnimationTest::oldControlLeavesANewReplayAlone()
{
    CPlot *plot = openTrackPlot(*window, ShortAndLong, TrajectoryPlot);
    QPointer<CAnimationControl> old = openControl(plot);
    old->close();
    CAnimationControl *current = openControl(plot);
    QTest::mouseClick(current->forwardBtn, Qt::LeftButton);
    // The old one, not yet deleted, closes once more.
    QVERIFY(!old.isNull());
    old->close();
    QCOMPARE(plot->animationControl, current);
    QVERIFY(plot->animating);
    QVERIFY(plot->animationTimer);
    processDeferredDeletes();
    QVERIFY(old.isNull());
    QCOMPARE(plot->animationControl, current);
}

// The plot is closed with its timer running and its modal control open. The three guarded pointers
// must all turn null, and no modal window may remain, or it would block input to the main window
// in the tests that follow.
void AnimationTest::closingThePlotDuringAPlay()
{
    QPointer<CPlot> plot = openTrackPlot(*window, ShortAndLong, SectorField, 0, 90);
    QPointer<CAnimationControl> control = openControl(plot);
    QTest::mouseClick(control->forwardBtn, Qt::LeftButton);
    plot->plotAnimation();
    QPointer<QTimer> timer = plot->animationTimer;
    window->workspace->closeAllSubWindows();
    processDeferredDeletes();
    QVERIFY(plot.isNull());
    QVERIFY(control.isNull());
    QVERIFY(timer.isNull());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void AnimationTest::realTimerSteps()
{
    CPlot *plot = openTrackPlot(*window, ShortAndLong, TrajectoryPlot);
    CAnimationControl *control = openControl(plot);
    QTest::mouseClick(control->forwardBtn, Qt::LeftButton);
    // The only test that lets the timer do the stepping. At 500 ms per step frame 2 is due after
    // about one second, well within the limit of 3000 ms. The slider is compared right afterwards
    // without running events, so no further step can come in between.
    QTRY_COMPARE_WITH_TIMEOUT(plot->currentFrame, 2, 3000);
    QCOMPARE(control->slider->value(), plot->currentFrame);
}

TANDREVO_TEST_MAIN(AnimationTest)
#include "tst_animation.moc"
