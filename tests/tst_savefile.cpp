/*
 * Checks saveFile and saveFileOrReport against targets and folders that make a save awkward. One
 * test offers a pipe, a device, a folder and a link to a pipe, and expects a message with the
 * reason before any contents are asked for. The other test takes away the right to write a folder
 * but not the file in it, and expects the new contents to land in that file. When it runs as root,
 * the save happens in a forked child that gives up its privileges and sends the failure text back
 * through a pipe.
 */
#include "workspace/savefile.h"
#include "tests/support/nonregularfiles.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWidget>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

using namespace TestSupport;

namespace {

// A file that cannot be opened reads as empty, just like an empty file, so a comparison with
// non-empty contents fails in both cases.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Why the save failed, as the child process that ran it told; empty when it
// was saved. Exits the child with 2 when privileges could not be dropped
// and 3 when the folder could be written all the same.
QString saveAsNobody(const QString &folder, const QString &path, const QByteArray &contents)
{
    int report[2];
    if (::pipe(report) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        // The order is fixed: groups can be changed only while the process is still root, so the
        // user id goes last.
        const uid_t nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(2);
        // access() asks with the real user id, which setuid() called by root changes as well, so
        // the answer is the one for nobody.
        if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
            ::_exit(3);
        const QByteArray failure =
                saveFile(path, [&contents](QIODevice *file) {
                    return file->write(contents) == contents.size();
                }).toUtf8();
        // After a save that worked the text is empty, 0 bytes are written and 0 equals the size,
        // so the child exits with 0. _exit() skips the exit handlers and static destructors that
        // belong to the parent's test run.
        const bool told = ::write(report[1], failure.constData(), size_t(failure.size()))
                == failure.size();
        ::_exit(told ? 0 : 4);
    }
    ::close(report[1]);
    QByteArray failure;
    char buffer[512];
    ssize_t got;
    // read() returns 0 once no write end is open: the parent closed its own above, and the child's
    // goes when it exits. Reading comes before waitpid(), since a child blocked on a full pipe
    // would never end.
    while ((got = ::read(report[0], buffer, sizeof buffer)) > 0)
        failure.append(buffer, int(got));
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit code; it counts as -1 and gets the last message below.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 2 || code == 3)
        return QStringLiteral("skip %1").arg(code);
    return code == 0 ? QString::fromUtf8(failure) : QStringLiteral("child ended with %1").arg(code);
}

} // namespace

class SaveFileTest : public QObject
{
    Q_OBJECT

private slots:
    void specialTargetsAreRefused_data();
    void specialTargetsAreRefused();
    void writableFileInAFolderThatIsNot();
};

// kind picks how the target is made, and reason is the text expected after the colon of the
// message. The link row expects the reason for what the link points to, not one for links.
void SaveFileTest::specialTargetsAreRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a named pipe") << "pipe" << "it is not a regular file";
    QTest::newRow("a device") << "device" << "it is not a regular file";
    QTest::newRow("a folder") << "folder" << "it is a folder";
    QTest::newRow("a link to a named pipe") << "link" << "it is not a regular file";
}

// A target that is no regular file is refused without being opened: a pipe
// never blocks the save, and nothing is renamed over a device or a pipe.
void SaveFileTest::specialTargetsAreRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("table.txt"));
    // Stays null for the device and the folder, which skips the checks on the pipe further down.
    std::unique_ptr<FifoGuard> pipe;
    if (kind == QLatin1String("pipe") || kind == QLatin1String("link")) {
        // The pipe row saves to the pipe itself, the link row to table.txt, which points at it.
        const QString pipePath = dir.filePath(QStringLiteral("pipe"));
        pipe = std::make_unique<FifoGuard>(pipePath);
        QVERIFY(pipe->created());
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(pipePath, path));
        else
            path = pipePath;
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (!makeNullDeviceNode(path)) {
        // No one else may rename over the system's device.
        if (::geteuid() == 0)
            QSKIP("no device node can be made here");
        path = QStringLiteral("/dev/null");
    }

    QWidget parent;
    ModalCatcher catcher;
    bool written = false;
    const bool saved = saveFileOrReport(&parent, path, [&written](QIODevice *file) {
        written = true;
        return file->write("rows\n") == 5;
    });
    QVERIFY(!saved);
    QVERIFY(!written);
    // In the link row the message has to name the link, not the pipe behind it.
    QCOMPARE(catcher.texts(), QStringList{QStringLiteral("The file %1 was not saved: %2.")
                                                  .arg(QDir::toNativeSeparators(path), reason)});
    QCOMPARE(catcher.titles(), QStringList{QString()});
    QVERIFY(!catcher.watchdogFired);
    if (pipe) {
        QVERIFY(!pipe->fired());
        QVERIFY(pipe->stillAPipe());
    }
    if (kind == QLatin1String("folder"))
        QVERIFY(QFileInfo(path).isDir());
    if (kind == QLatin1String("device")) {
        struct stat status;
        // lstat() looks at the entry itself and follows no link, so anything put in the device's
        // place would show.
        QVERIFY(::lstat(QFile::encodeName(path).constData(), &status) == 0);
        QVERIFY(S_ISCHR(status.st_mode));
    }
    // Nothing left beside it.
    const int made = kind == QLatin1String("link") ? 2 : kind == QLatin1String("folder") ? 0 : 1;
    // QDir::System is needed for pipes and devices to be listed at all. The link row counts 2, the
    // pipe and the link to it; a folder is no file and counts 0. With /dev/null as the target, the
    // temporary folder must be empty.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
             path.startsWith(dir.path()) ? made : 0);
}

// No temporary file can be made beside it, so the file is written in place,
// as a plain write would. Permissions do not bite root: a child process
// drops to nobody for the save.
void SaveFileTest::writableFileInAFolderThatIsNot()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("values.txt"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // These 22 bytes are twice the 11 of the new contents, so a write in place that did not
        // truncate would leave a tail behind.
        file.write("an older, longer text\n");
    }
    const QByteArray contents = "new values\n";

    QString failure;
    if (::geteuid() == 0) {
        // Reachable, but only the file may be written.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner
                                                          | QFile::ExeOwner | QFile::ReadOther
                                                          | QFile::ExeOther));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
        // The folder's 0755 lets only its owner, root, create or rename entries in it, while 0666
        // lets every user write the file.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
        failure = saveAsNobody(folder, path, contents);
        if (failure == QLatin1String("skip 2"))
            QSKIP("running as root, and the save cannot drop to the user nobody here");
        if (failure == QLatin1String("skip 3"))
            QSKIP("the user nobody may write the folder here: permissions do not bite");
    } else {
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
            QSKIP("this user may write any folder: permissions do not bite");
        // The result is only stored here and checked once the folder is back at 0755; otherwise a
        // failed check would leave a folder from which the file cannot be deleted.
        failure = saveFile(path, [&contents](QIODevice *file) {
            return file->write(contents) == contents.size();
        });
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    }
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(readAll(path), contents);
    // A temporary file left over from an attempt would show up here, even a hidden one.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"values.txt"});
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
TANDREVO_TEST_MAIN(SaveFileTest)
#include "tst_savefile.moc"
