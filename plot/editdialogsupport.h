#ifndef EDITDIALOGSUPPORT_H
#define EDITDIALOGSUPPORT_H

#include "plot/cplot.h"

#include <QCoreApplication>
#include <QString>

// What the scaling, label and marking dialogs of a plot share.
namespace EditDialogSupport {

// The caption of the apply-to-all box; all three dialogs take it from the
// label dialog's texts.
inline QString applyToAllCaption(int plotKind)
{
    return plotKind > SectorField
               ? QCoreApplication::translate("LabelDialog", "Apply to all open diagrams")
               : QCoreApplication::translate("LabelDialog", "Apply to all open plots");
}

// Called from a dialog's close event. The plot discards the dialog it
// holds; a dialog it no longer holds (a newer one took its place) must not
// make it discard that newer one, and goes by itself instead.
template <typename Dialog>
void reportClosed(Dialog *dialog, CPlot *plot, Dialog *held, void (CPlot::*closed)())
{
    if (held == dialog)
        (plot->*closed)();
    else
        dialog->deleteLater();
}

} // namespace EditDialogSupport

#endif // EDITDIALOGSUPPORT_H
