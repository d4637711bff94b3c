/*
 * Gives the modal catcher a handler that fills in or cancels a file dialog, returning true for a
 * widget it has dealt with and false for others.
 */
#include "tests/support/savedialog.h"

#include "tests/support/testsupport.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace TestSupport {

void answerSaveDialog(ModalCatcher &catcher, const QString &fileName)
{
    // The name is captured by value, because the handler runs after this function has returned.
    catcher.handler = [fileName](QWidget *widget) {
        // The dialog asks before it replaces an existing file.
        if (auto *box = qobject_cast<QMessageBox *>(widget)) {
            // Only a box that belongs to a file dialog is the replace question.
            if (qobject_cast<QFileDialog *>(box->parentWidget())) {
                if (QAbstractButton *yes = box->button(QMessageBox::Yes)) {
                    yes->click();
                    return true;
                }
            }
            return false;
        }
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        if (!dialog)
            return false;
        if (fileName.isEmpty()) {
            dialog->reject();
        } else {
            // This is the object name inside Qt's own file dialog; a native one has no such child.
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            edit->setText(fileName);
            QTest::keyClick(edit, Qt::Key_Return);
        }
        return true;
    };
}

} // namespace TestSupport
