#ifndef NONREGULARFILES_H
#define NONREGULARFILES_H

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace TestSupport {

// A named pipe made at `path`, with a watchdog: should the code under test
// open it and wait for the other end, the watchdog opens that end every
// `timeoutMs`, takes what was written and lets go again, so the test fails
// instead of hanging.
class FifoGuard
{
public:
    explicit FifoGuard(const QString &path, int timeoutMs = 2000);
    ~FifoGuard();

    bool created() const { return made; }
    // Whether the watchdog had to step in.
    bool fired() const;
    QByteArray received() const;
    // Whether the name still is a named pipe.
    bool stillAPipe() const;

private:
    void watch();

    const QByteArray path;
    const int timeoutMs;
    bool made = false;
    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    bool stepped = false;
    QByteArray data;
    std::thread watchdog;
};

// Makes a device node at `path` that is the null device, so that code which
// wrongly writes to it or renames over it harms nothing outside the test
// (never point a save at the system's own /dev/null: as root, a file
// renamed over it replaces it for everyone). Needs root; returns whether
// the node was made.
bool makeNullDeviceNode(const QString &path);

// The same for the full device, which opens but fails every write as a full
// disk does. Needs root; returns whether the node was made.
bool makeFullDeviceNode(const QString &path);

// Whether `path` still is a character device (and was not replaced).
bool isCharacterDevice(const QString &path);

} // namespace TestSupport

#endif // NONREGULARFILES_H
