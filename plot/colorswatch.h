#ifndef COLORSWATCH_H
#define COLORSWATCH_H

class QWidget;

// A colour button shows its pending colour as the background its style
// sheet gives it. The desktop's button style draws that background as a
// lightened gradient (red shows as pink); the plain style given here fills
// the button with exactly the colour.
void showExactBackgroundColor(QWidget *button);

#endif // COLORSWATCH_H
