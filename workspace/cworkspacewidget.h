#ifndef CWORKSPACEWIDGET_H
#define CWORKSPACEWIDGET_H

// What a workspace window shows; apply-to-all walks tell windows apart by it.
enum WindowKind {
    PlotWindow = 0,
    DiagramWindow = 1,
    TableWindow = 2,
    MeasuredValuesWindow = 3
};

// Mixed into every workspace window, second after its Qt widget class.
// Windows are destroyed through their widget base, never through this.
class CWorkspaceWidget
{
public:
    CWorkspaceWidget() = default;
    virtual int widgetKind() = 0;

protected:
    ~CWorkspaceWidget() = default;
};

#endif // CWORKSPACEWIDGET_H
