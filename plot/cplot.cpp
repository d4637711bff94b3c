#include "plot/cplot.h"

CPlot::CPlot(QWidget *parent)
    : QwtPlot(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

int CPlot::widgetKind()
{
    return plotKind > 2 ? DiagramWindow : PlotWindow;
}
