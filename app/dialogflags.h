#ifndef DIALOGFLAGS_H
#define DIALOGFLAGS_H

#include <Qt>

// A title bar with a system menu and a close button, nothing else. Without
// the customise hint Qt tells X11 window managers that every function is
// allowed, so they add minimise and maximise.
inline Qt::WindowFlags closeOnlyDialogFlags()
{
    return Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
           | Qt::WindowCloseButtonHint;
}

// The same for the selection dialogs, which stay above the other windows.
inline Qt::WindowFlags closeOnlyOnTopDialogFlags()
{
    return closeOnlyDialogFlags() | Qt::WindowStaysOnTopHint;
}

#endif // DIALOGFLAGS_H
