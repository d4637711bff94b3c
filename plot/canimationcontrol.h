#ifndef CANIMATIONCONTROL_H
#define CANIMATIONCONTROL_H

#include <QDialog>

#include <memory>

class CPlot;
class QComboBox;
class QPushButton;
class QSlider;
class Ui_Dialog;

// The replay control of a plot: forward, backward, stop, a frame slider
// and the step interval. It drives the plot's timer; its close ends the
// replay, and the plot discards it afterwards.
class CAnimationControl : public QDialog
{
    Q_OBJECT

public:
    CAnimationControl(CPlot *plot, int frameCount);
    ~CAnimationControl() override;

    // Shows the frame on the slider without moving the plot to it.
    void setSliderValue(int frame);

    CPlot *plot;
    int intervalMs = 500;

    QPushButton *stopBtn;
    QPushButton *backwardBtn;
    QPushButton *forwardBtn;
    QSlider *slider;
    QComboBox *intervalCombo;

public slots:
    void playForward();
    void playBackward();
    void stop();
    void dragging(int value);
    void indexChangedMarking(int index);
    // Escape ends the replay as the close button does.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void sliderAction(int action);

    std::unique_ptr<Ui_Dialog> ui;
};

#endif // CANIMATIONCONTROL_H
