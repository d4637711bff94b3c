#ifndef SAVEDIALOG_H
#define SAVEDIALOG_H

#include <QString>

namespace TestSupport {

class ModalCatcher;

// Answers the next save dialog with `fileName` (confirming a replacement),
// or cancels it when the name is empty. Message boxes are left to the
// catcher's records and dismissal.
void answerSaveDialog(ModalCatcher &catcher, const QString &fileName);

} // namespace TestSupport

#endif // SAVEDIALOG_H
