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

// Some window managers (openbox) offer minimise and maximise whatever the
// hints say. Minimising a modal dialog there iconifies the whole program,
// which a bare session cannot bring back, and maximising blows a form up to
// the screen: a window with the flags above that is put in either state is
// put back. Installed once, for the whole application.
void keepCloseOnlyWindowsNormal();

#endif // DIALOGFLAGS_H
