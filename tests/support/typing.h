#ifndef TYPING_H
#define TYPING_H

#include <QLineEdit>
#include <QString>
#include <QtTest>

namespace TestSupport {

// Replaces a line edit's text as a user does: select all, delete, type.
inline void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

} // namespace TestSupport

#endif // TYPING_H
