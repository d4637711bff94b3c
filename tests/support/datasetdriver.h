#ifndef DATASETDRIVER_H
#define DATASETDRIVER_H

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <functional>
#include <memory>

class MainWindow;
class QWidget;

namespace TestSupport {

// One message box: what it said and which window it was put over.
struct MessageRecord
{
    QString title;
    QString text;
    QWidget *parent = nullptr;
};

// Runs `action` and dismisses the message boxes it opens, recording them;
// `onMessage` runs while each box is up. Other modal windows are left open
// when `keepOpen` says so, else rejected.
QList<MessageRecord> catchMessages(const std::function<void()> &action,
                                   const std::function<bool(QWidget *)> &keepOpen = {},
                                   const std::function<void()> &onMessage = {});
QStringList messageTexts(const QList<MessageRecord> &records);

// A track file: the header, then one row per point, in pixels.
QByteArray trackFile(const QList<QVector<QPointF>> &tracks);

// Pixel tracks starting at (100, 100) that end, once processed with y
// pointing up, at 0, 90 and about 161.57 degrees: (5, 0), (0, 20), (-3, 1).
inline const QList<QVector<QPointF>> ThreeEnds{{{100, 100}, {102, 100}, {105, 100}},
                                               {{100, 100}, {100, 80}},
                                               {{100, 100}, {97, 99}}};

// Drives the dataset side of a main window through its real widgets: the
// "Import data" button with its file dialog, the dataset list and the
// set-up form.
class DatasetDriver
{
public:
    DatasetDriver(MainWindow *window, const QString &directory);

    void writeFile(const QString &name, const QByteArray &bytes) const;
    // Presses "Import data" and types the names into its file dialog.
    QList<MessageRecord> importFiles(const QStringList &names);
    // Selects the list's rows so that the list reports them in this order.
    void select(const QList<int> &rows);
    // Fills the set-up form so that tracks of 1 to 1000 slices pass, with
    // the given calibration and length unit index, and presses "Apply
    // settings".
    QList<MessageRecord> apply(const QString &calibration = QStringLiteral("1"),
                               int lengthUnitIndex = 0);

private:
    MainWindow *window;
    QString directory;
};

// A shown main window on an empty settings store, a temporary folder for
// the track files a test writes, and a driver for the window's dataset side.
class DatasetSession
{
public:
    DatasetSession();
    ~DatasetSession();

    MainWindow *window;
    DatasetDriver *driver;

private:
    QTemporaryDir dir;
};

// The members of a test class that runs each test function on its own
// DatasetSession: startSession() in init(), endSession() in cleanup().
class DatasetSessionFixture
{
protected:
    void startSession()
    {
        session = std::make_unique<DatasetSession>();
        window = session->window;
        driver = session->driver;
    }
    void endSession()
    {
        session.reset();
        window = nullptr;
        driver = nullptr;
    }

    std::unique_ptr<DatasetSession> session;
    MainWindow *window = nullptr;
    DatasetDriver *driver = nullptr;
};

} // namespace TestSupport

#endif // DATASETDRIVER_H
