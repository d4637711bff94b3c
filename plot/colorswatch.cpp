#include "plot/colorswatch.h"

#include <QApplication>
#include <QCommonStyle>
#include <QPointer>
#include <QStyleFactory>
#include <QWidget>

namespace {

QStyle *plainStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = QStyleFactory::create(QStringLiteral("Windows"));
        if (!style)
            style = new QCommonStyle;
        // Goes with the application, after every widget that uses it.
        style->setParent(qApp);
    }
    return style;
}

} // namespace

void showExactBackgroundColor(QWidget *button)
{
    button->setStyle(plainStyle());
}
