#include "app/formfit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

LeastSize::LeastSize(QWidget *widget, const QSize &least, const QSize &most)
    : QObject(widget), widget(widget), least(least), most(most)
{
    widget->installEventFilter(this);
    update();
}

void LeastSize::update()
{
    QLayout *layout = widget->layout();
    const QSize need = layout ? least.expandedTo(layout->totalMinimumSize()) : least;
    if (most.isValid())
        widget->setMaximumSize(most.expandedTo(need));
    // Also enlarges the widget where it is smaller.
    widget->setMinimumSize(need);
    // Places the children now, so they stand right before the first show.
    if (layout)
        layout->activate();
}

bool changesLayoutNeed(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::LayoutRequest:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        return true;
    default:
        return false;
    }
}

bool LeastSize::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget && changesLayoutNeed(event))
        update();
    return false;
}

void padPushButtons(QWidget *form)
{
    for (QPushButton *button : form->findChildren<QPushButton *>()) {
        if (button->text().isEmpty())
            continue;
        const QFontMetrics metrics = button->fontMetrics();
        const int room = metrics.horizontalAdvance(button->text())
                + 2 * metrics.horizontalAdvance(QLatin1Char('x'));
        // Never below the style's own need either: an explicit least width
        // is what layouts squeeze a widget to.
        button->setMinimumWidth(
                std::max({button->minimumWidth(), room, button->sizeHint().width()}));
    }
}

void fitWindowTitle(QWidget *window)
{
    const QFontMetrics metrics = window->fontMetrics();
    const QString title = window->windowTitle() + QStringLiteral(" \u2014 ")
            + QGuiApplication::applicationDisplayName();
    // The icon and the buttons: a square of a title bar's height each.
    const int room = metrics.horizontalAdvance(title) + 6 * metrics.height();
    window->setMinimumWidth(std::max(window->minimumWidth(), room));
}
