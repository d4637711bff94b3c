#ifndef CPLOT_H
#define CPLOT_H

#include "workspace/cworkspacewidget.h"

#include <qwt_plot.h>

// A trajectory plot, field or diagram window in the workspace.
class CPlot : public QwtPlot, public CWorkspaceWidget
{
    Q_OBJECT

public:
    explicit CPlot(QWidget *parent = nullptr);

    int widgetKind() override;

    int plotKind = 0;
};

#endif // CPLOT_H
