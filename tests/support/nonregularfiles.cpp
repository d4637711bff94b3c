/*
 * Makes named pipes and character device nodes for tests and tells afterwards whether they are
 * still in place. A pipe guard runs one background thread that sleeps on a condition variable;
 * whenever the timeout passes without a stop request, it drains the pipe and records what it took.
 * The mutex covers the stop flag and these records, which the test reads from its own thread.
 */
#include "tests/support/nonregularfiles.h"

#include <QElapsedTimer>
#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace TestSupport {

FifoGuard::FifoGuard(const QString &path, int timeoutMs)
    : path(QFile::encodeName(path)), timeoutMs(timeoutMs)
{
    // A writer whose reader went away gets an error, not the end of the test.
    std::signal(SIGPIPE, SIG_IGN);
    made = ::mkfifo(this->path.constData(), 0666) == 0;
    // The thread starts only when the pipe exists, so after a failed mkfifo() the destructor finds
    // nothing to join.
    if (made)
        watchdog = std::thread([this]() { watch(); });
}

FifoGuard::~FifoGuard()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Set under the mutex, or the thread could test the flag, miss the wake and sleep on for a
        // whole timeout.
        stopping = true;
    }
    wake.notify_all();
    if (watchdog.joinable())
        watchdog.join();
}

bool FifoGuard::fired() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return stepped;
}

QByteArray FifoGuard::received() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return data;
}

bool FifoGuard::stillAPipe() const
{
    // lstat() looks at the name itself, so a symbolic link put in its place does not count as a
    // pipe.
    struct stat status;
    return ::lstat(path.constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

void FifoGuard::watch()
{
    std::unique_lock<std::mutex> lock(mutex);
    while (!wake.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                          [this]() { return stopping; })) {
        stepped = true;
        // The pipe work lasts half a second or so; unlocked, it does not hold up fired(),
        // received() or the destructor's flag.
        lock.unlock();
        // Both ends at once: this frees a waiting reader and a waiting
        // writer alike, and never waits itself.
        QByteArray taken;
        const int fd = ::open(path.constData(), O_RDWR | O_NONBLOCK);
        if (fd >= 0) {
            QElapsedTimer clock;
            clock.start();
            char buffer[65536];
            while (clock.elapsed() < 500) {
                pollfd ready{fd, POLLIN, 0};
                if (::poll(&ready, 1, 50) > 0) {
                    const ssize_t got = ::read(fd, buffer, sizeof buffer);
                    if (got > 0)
                        taken.append(buffer, int(got));
                }
            }
            ::close(fd);
        }
        lock.lock();
        data += taken;
    }
}

bool makeNullDeviceNode(const QString &path)
{
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

bool makeFullDeviceNode(const QString &path)
{
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0;
}

bool isCharacterDevice(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISCHR(status.st_mode);
}

} // namespace TestSupport
