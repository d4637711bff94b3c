#ifndef HELDDIALOG_H
#define HELDDIALOG_H

#include "app/windowplacement.h"

class QWidget;

// The main window's request dialogs exist only while they are open; `held`
// is the main window's pointer to the one open now.

// A dialog that Escape hid is still held; it goes before the new one. With a
// workspace, the new dialog is placed beside the dataset dock.
template <typename Dialog, typename Window>
void openHeldDialog(Dialog *&held, Window *window, const QWidget *workspace = nullptr)
{
    delete held;
    held = new Dialog(window);
    if (workspace)
        placeBesideDock(held, workspace);
    held->show();
}

// For a dialog's "closed" signal, which comes from inside the dialog's own
// close event: it is deleted once that event is done.
template <typename Dialog>
void releaseHeldDialog(Dialog *&held)
{
    if (!held)
        return;
    held->deleteLater();
    held = nullptr;
}

#endif // HELDDIALOG_H
