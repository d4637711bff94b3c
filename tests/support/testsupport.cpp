/*
 * Gives GUI tests a settings store of their own, a catcher that answers modal windows unattended,
 * and helpers for deferred deletes and workspace windows. The catcher's timer looks for the active
 * modal window, records it and queues its handling, where the test's handler goes first and
 * dismiss() is the fallback. Settings must be redirected before other code creates a QSettings
 * object.
 */
#include "tests/support/testsupport.h"

#include "app/mainwindow.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

namespace TestSupport {

TemporarySettings::TemporarySettings()
{
    const QSettings::Format formats[] = {QSettings::NativeFormat, QSettings::IniFormat};
    for (QSettings::Format format : formats) {
        QSettings::setPath(format, QSettings::UserScope, dir.path() + QLatin1String("/user"));
        QSettings::setPath(format, QSettings::SystemScope, dir.path() + QLatin1String("/system"));
    }
}

TemporarySettings::~TemporarySettings() = default;

QString TemporarySettings::storeFile() const
{
    QSettings store(QStringLiteral("KORVA"), QStringLiteral("Tandrevo"));
    return store.fileName();
}

void TemporarySettings::clear()
{
    QSettings store(QStringLiteral("KORVA"), QStringLiteral("Tandrevo"));
    store.clear();
    store.sync();
}

TemporarySettings &settingsStore()
{
    // Built on the first call and kept until the program ends, so that first call is what
    // redirects the paths.
    static TemporarySettings store;
    return store;
}

ModalCatcher::ModalCatcher(int watchdogMs)
    : watchdogMs(watchdogMs)
{
    clock.start();
    timer.setInterval(20);
    connect(&timer, &QTimer::timeout, this, &ModalCatcher::poll);
    timer.start();
}

ModalCatcher::~ModalCatcher() = default;

QStringList ModalCatcher::texts() const
{
    QStringList list;
    for (const ModalRecord &record : records)
        list << record.text;
    return list;
}

QStringList ModalCatcher::titles() const
{
    QStringList list;
    for (const ModalRecord &record : records)
        list << record.title;
    return list;
}

// Tries a message box's escape button, then its default button, then its first one. A box without
// buttons is rejected like any other QDialog, and a widget that is no dialog is closed.
static void dismiss(QWidget *widget)
{
    if (auto *box = qobject_cast<QMessageBox *>(widget)) {
        QAbstractButton *button = box->escapeButton();
        if (!button)
            button = box->defaultButton();
        if (!button && !box->buttons().isEmpty())
            button = box->buttons().first();
        if (button) {
            button->click();
            return;
        }
    }
    if (auto *dialog = qobject_cast<QDialog *>(widget)) {
        dialog->reject();
        return;
    }
    widget->close();
}

void ModalCatcher::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    // The clock runs from construction, not per window. Past the limit each tick dismisses the
    // active modal window without recording it or asking the handler.
    if (clock.elapsed() > watchdogMs) {
        if (modal) {
            watchdogFired = true;
            dismiss(modal);
        }
        return;
    }
    // A window that stays open over many ticks is recorded once. lastSeen turns null when its
    // window is deleted, so a new window at the same address still counts as new.
    if (!modal || modal == lastSeen)
        return;
    lastSeen = modal;

    ModalRecord record;
    record.className = QString::fromLatin1(modal->metaObject()->className());
    record.title = modal->windowTitle();
    if (auto *box = qobject_cast<QMessageBox *>(modal))
        record.text = box->text();
    records.append(record);

    // Act outside the timer's own slot: a dismissal may open another modal
    // loop, and this timer cannot fire again until its slot has returned.
    QPointer<QWidget> target = modal;
    QTimer::singleShot(0, this, [this, target]() {
        if (!target)
            return;
        if (handler && handler(target))
            return;
        dismiss(target);
    });
}

void processDeferredDeletes()
{
    // Deferred deletes are sent explicitly because processEvents() alone does not dispatch them
    // here. The rounds repeat since a destructor or event handler may queue further deletes.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

QList<QWidget *> workspaceWindows(const MainWindow &window)
{
    return window.workspaceWidgets();
}

} // namespace TestSupport
