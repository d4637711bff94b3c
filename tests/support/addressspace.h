#ifndef ADDRESSSPACE_H
#define ADDRESSSPACE_H

#include <QFile>
#include <QtGlobal>

#include <sys/resource.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// AddressSanitizer reserves more address space than any limit allows.
#if defined(__SANITIZE_ADDRESS__)
#define TANDREVO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TANDREVO_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef TANDREVO_ADDRESS_SANITIZER
#define SKIP_UNDER_ADDRESS_SANITIZER() \
    QSKIP("AddressSanitizer reserves more address space than any limit allows")
#else
#define SKIP_UNDER_ADDRESS_SANITIZER() \
    do {                               \
    } while (false)
#endif

namespace TestSupport {

// The address space the process uses now, from /proc/self/status; 0 if unknown.
inline qint64 usedAddressSpace()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}

// Lets the process take only `extra` bytes of address space more than it
// uses now, while this lives: an allocation beyond fails as it would on a
// machine without that memory.
class AddressSpaceLimit
{
public:
    explicit AddressSpaceLimit(qint64 extra)
    {
#ifdef __GLIBC__
        // Large blocks come from new mappings, never from heap space freed
        // earlier, which the limit would not count.
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        malloc_trim(0);
#endif
        const qint64 used = usedAddressSpace();
        getrlimit(RLIMIT_AS, &saved);
        rlimit limit = saved;
        limit.rlim_cur = rlim_t(used + extra);
        active = used > 0 && setrlimit(RLIMIT_AS, &limit) == 0;
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved); }
    AddressSpaceLimit(const AddressSpaceLimit &) = delete;
    AddressSpaceLimit &operator=(const AddressSpaceLimit &) = delete;

    bool isActive() const { return active; }

private:
    rlimit saved;
    bool active = false;
};

} // namespace TestSupport

#endif // ADDRESSSPACE_H
