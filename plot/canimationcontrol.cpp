/*
 * Passes button clicks and slider moves to a plot's animation timer and frame. Playing locks the
 * interval box and starts the timer with the stored interval; moving the slider stops the timer
 * before a frame is set. Closing the dialog ends the animation, provided the plot still points to
 * this control.
 */
#include "plot/canimationcontrol.h"

#include "app/dialogflags.h"
#include "plot/cplot.h"

#include "ui_Dialog.h"

#include <QCloseEvent>

namespace {

// The row picked in the interval box is the index into this table, so both must keep the same
// order; row 3 gives 1000 ms.
const int IntervalsMs[] = {500, 600, 800, 1000, 1200, 1500};

} // namespace

CAnimationControl::CAnimationControl(CPlot *plot, int frameCount)
    : QDialog(plot, closeOnlyDialogFlags()),
      plot(plot), ui(std::make_unique<Ui_Dialog>())
{
    ui->setupUi(this);
    stopBtn = ui->stopBtn;
    backwardBtn = ui->backwardBtn;
    forwardBtn = ui->forwardBtn;
    slider = ui->slider;
    intervalCombo = ui->intervalCombo;

    slider->setRange(1, frameCount);
    slider->setValue(1);
    intervalCombo->setCurrentIndex(0);
    intervalMs = IntervalsMs[0];

    connect(forwardBtn, &QPushButton::clicked, this, &CAnimationControl::playForward);
    connect(backwardBtn, &QPushButton::clicked, this, &CAnimationControl::playBackward);
    connect(stopBtn, &QPushButton::clicked, this, &CAnimationControl::stop);
    connect(slider, &QSlider::sliderMoved, this, &CAnimationControl::dragging);
    connect(slider, &QSlider::actionTriggered, this, &CAnimationControl::sliderAction);
    connect(intervalCombo, QOverload<int>::of(&QComboBox::activated), this,
            &CAnimationControl::indexChangedMarking);
}

CAnimationControl::~CAnimationControl() = default;

void CAnimationControl::setSliderValue(int frame)
{
    // While the handle is up, setValue emits valueChanged, which is not connected here, so the
    // plot gets no frame request back.
    slider->setValue(frame);
}

void CAnimationControl::playForward()
{
    intervalCombo->setEnabled(false);
    // The sign is the direction; the interval is handed over at the start, hence the locked box.
    plot->startAnimation(intervalMs, +1);
}

void CAnimationControl::playBackward()
{
    intervalCombo->setEnabled(false);
    plot->startAnimation(intervalMs, -1);
}

void CAnimationControl::stop()
{
    intervalCombo->setEnabled(true);
    plot->stopAnimationTimer();
}

void CAnimationControl::dragging(int value)
{
    plot->stopAnimationTimer();
    plot->setAnimationFrame(value);
}

// A click beside the handle, an arrow key or the wheel moves the slider
// too; the frame follows it as after a drag, so slider and plot agree.
// A drag itself arrives through sliderMoved.
void CAnimationControl::sliderAction(int action)
{
    if (action == QAbstractSlider::SliderNoAction
        || (action == QAbstractSlider::SliderMove && slider->isSliderDown()))
        return;
    // actionTriggered comes after the position has changed but before value() follows, so value()
    // would still give the old frame.
    dragging(slider->sliderPosition());
}

void CAnimationControl::indexChangedMarking(int index)
{
    if (index >= 0 && index < int(sizeof IntervalsMs / sizeof IntervalsMs[0]))
        intervalMs = IntervalsMs[index];
}

void CAnimationControl::reject()
{
    close();
}

void CAnimationControl::closeEvent(QCloseEvent *event)
{
    // The base handler would call reject, which calls close again here.
    event->accept();
    // A control that already ended its replay leaves a newer one alone.
    if (plot->animationControl != this)
        return;
    plot->stopAnimationTimer();
    plot->endAnimation();
}
