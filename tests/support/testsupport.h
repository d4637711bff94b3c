#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

class MainWindow;
class QWidget;

namespace TestSupport {

// Points every QSettings scope and format at a temporary folder, so no test
// reads or writes the user's real store. Must exist before the first
// QSettings object is made.
class TemporarySettings
{
public:
    TemporarySettings();
    ~TemporarySettings();
    QString path() const { return dir.path(); }
    // The file the native store of the program writes to.
    QString storeFile() const;
    // Removes every stored key, so a test starts from an empty store.
    void clear();

private:
    QTemporaryDir dir;
};

TemporarySettings &settingsStore();

// What one modal window showed.
struct ModalRecord
{
    QString className;
    QString title;
    QString text;
};

// Watches for modal windows from a repeating timer, records their title
// and text, and dismisses them (a message box through its default or
// escape button, any other dialog by rejecting it). A watchdog closes
// everything after `watchdogMs`, so a test can never hang on a modal loop.
class ModalCatcher : public QObject
{
    Q_OBJECT

public:
    explicit ModalCatcher(int watchdogMs = 10000);
    ~ModalCatcher() override;

    // Called with each caught window before it is dismissed; return true
    // when the handler dismissed the window itself.
    std::function<bool(QWidget *)> handler;

    QList<ModalRecord> records;
    bool watchdogFired = false;

    QStringList texts() const;
    QStringList titles() const;

private:
    void poll();

    QTimer timer;
    QElapsedTimer clock;
    int watchdogMs;
    QPointer<QWidget> lastSeen;
};

// Runs the deferred deletes that deleteLater() queued.
void processDeferredDeletes();

// The workspace's windows as their inner widgets, in creation order.
QList<QWidget *> workspaceWindows(const MainWindow &window);

// The workspace's windows of one class, in creation order.
template<typename Window>
QList<Window *> workspaceWindowsOf(const MainWindow &window)
{
    QList<Window *> found;
    for (QWidget *widget : workspaceWindows(window)) {
        if (auto *match = qobject_cast<Window *>(widget))
            found << match;
    }
    return found;
}

} // namespace TestSupport

// A test main that registers the images, makes the application and
// redirects the settings store before any test runs.
#define TANDREVO_TEST_MAIN(TestObject)                                       \
    int main(int argc, char *argv[])                                         \
    {                                                                        \
        Q_INIT_RESOURCE(resources);                                          \
        QApplication app(argc, argv);                                        \
        TestSupport::settingsStore();                                        \
        TestObject tc;                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                           \
        return QTest::qExec(&tc, argc, argv);                                \
    }

#endif // TESTSUPPORT_H
