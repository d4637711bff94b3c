#ifndef FIFOGUARD_H
#define FIFOGUARD_H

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

} // namespace TestSupport

#endif // FIFOGUARD_H
