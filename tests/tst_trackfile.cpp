#include "datasets/trackfile.h"

#include "tests/support/addressspace.h"

#include <QtTest>

#include <cstdio>
#include <random>

Q_DECLARE_METATYPE(TrackFileStop)

class TrackFileTest : public QObject
{
    Q_OBJECT

private:
    static void addCases();

private slots:
    void reads_data();
    void reads();
    void stopsAtLastRowThatFits();
    void piecesReadLikeOneThread_data();
    void piecesReadLikeOneThread();
    void piecesReadRandomFilesLikeOneThread();
    void readsDevice_data();
    void readsDevice();
    void fileShrinkingWhileReadGivesWhatIsLeft();
    void failedReadGivesNoRows();
    void limits_data();
    void limits();
    void smallPiecesReadLikeOneWindow();
    void blankLinesTakeNoRoom();
    void fileOfZerosEndsAtOnce();
    void rowsBeyondMemoryStopReading();
};

void TrackFileTest::reads_data()
{
    addCases();
}

void TrackFileTest::addCases()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TrackRows>("rows");
    QTest::addColumn<TrackFileStop>("stop");
    QTest::addColumn<int>("stopLine");

    const QByteArray header = "ID\tTrack\tSlice\tX\tY\n";
    const TrackFileStop end = TrackFileStop::EndOfFile;
    const TrackFileStop fields = TrackFileStop::TooFewFields;
    const TrackFileStop number = TrackFileStop::NotAWholeNumber;

    QTest::newRow("empty file") << QByteArray() << TrackRows{} << end << 0;
    QTest::newRow("header without line end") << QByteArray("ID\tTrack") << TrackRows{} << end << 0;
    QTest::newRow("header only") << header << TrackRows{} << end << 0;
    QTest::newRow("two rows")
            << header + "1\t1\t1\t516\t541\n2\t1\t2\t523\t-4\n"
            << TrackRows{1, 1, 516, 541, 1, 2, 523, -4} << end << 0;
    QTest::newRow("CR LF line ends")
            << QByteArray("h\r\n1\t2\t3\t4\t5\r\n6\t7\t8\t9\t10\r\n")
            << TrackRows{2, 3, 4, 5, 7, 8, 9, 10} << end << 0;
    QTest::newRow("last row without line end")
            << header + "1\t2\t3\t4\t5\n\t6\t7\t8\t9" << TrackRows{2, 3, 4, 5, 6, 7, 8, 9}
            << end << 0;
    QTest::newRow("last row with CR only")
            << header + "1\t2\t3\t4\t5\r" << TrackRows{2, 3, 4, 5} << end << 0;
    QTest::newRow("first and extra fields ignored")
            << header + "any text\t1\t2\t3\t4\t5.5\tx\t\n" << TrackRows{1, 2, 3, 4} << end << 0;
    QTest::newRow("blanks and signs around numbers")
            << header + "a\t 1\t2 \t +3\t-4 \r\n" << TrackRows{1, 2, 3, -4} << end << 0;
    QTest::newRow("int limits")
            << header + "a\t2147483647\t0\t-2147483648\t0\n"
            << TrackRows{2147483647, 0, -2147483647 - 1, 0} << end << 0;

    // A line that holds no row stops the file; what came before stays.
    QTest::newRow("blank line in the middle")
            << header + "a\t1\t1\t1\t1\n\na\t1\t2\t2\t2\n" << TrackRows{1, 1, 1, 1} << fields << 3;
    QTest::newRow("blank CR LF line")
            << header + "a\t1\t1\t1\t1\r\n\r\n" << TrackRows{1, 1, 1, 1} << fields << 3;
    QTest::newRow("second line end at the end")
            << header + "a\t1\t1\t1\t1\n\n" << TrackRows{1, 1, 1, 1} << fields << 3;
    QTest::newRow("four fields") << header + "a\t1\t1\t1\n" << TrackRows{} << fields << 2;
    QTest::newRow("few fields counted before numbers")
            << header + "a\tx\ty\n" << TrackRows{} << fields << 2;
    QTest::newRow("spaces instead of tabs")
            << header + "a 1 1 1 1\n" << TrackRows{} << fields << 2;

    // Fields that are not whole numbers would otherwise read as 0 and move
    // a cell to the corner of the image.
    QTest::newRow("empty track field")
            << header + "a\t1\t1\t5\t5\na\t\t2\t5\t5\n" << TrackRows{1, 1, 5, 5} << number << 3;
    QTest::newRow("empty y field") << header + "a\t1\t1\t5\t\n" << TrackRows{} << number << 2;
    QTest::newRow("blank y field") << header + "a\t1\t1\t5\t \n" << TrackRows{} << number << 2;
    QTest::newRow("fraction")
            << header + "a\t1\t1\t5\t5\na\t1\t2\t12.5\t5\na\t1\t3\t5\t5\n"
            << TrackRows{1, 1, 5, 5} << number << 3;
    QTest::newRow("text") << header + "a\t1\tone\t5\t5\n" << TrackRows{} << number << 2;
    QTest::newRow("blank inside") << header + "a\t1\t1\t5 0\t5\n" << TrackRows{} << number << 2;
    QTest::newRow("two signs") << header + "a\t1\t1\t+-5\t5\n" << TrackRows{} << number << 2;
    QTest::newRow("beyond int") << header + "a\t1\t1\t2147483648\t5\n" << TrackRows{}
                                << number << 2;
    QTest::newRow("exponent") << header + "a\t1\t1\t1e3\t5\n" << TrackRows{} << number << 2;

    // Plain rows are read in one pass; these sit at the edges of that pass.
    QTest::newRow("leading zeros past ten digits")
            << header + "a\t0000000000012\t-0\t1\t1\n" << TrackRows{12, 0, 1, 1} << end << 0;
    QTest::newRow("below int") << header + "a\t1\t1\t-2147483649\t5\n" << TrackRows{}
                               << number << 2;
    QTest::newRow("CR inside the last field")
            << header + "a\t1\t1\t1\t1\n" + "a\t1\t2\t1\t1\r2\n" << TrackRows{1, 1, 1, 1}
            << number << 3;
    QTest::newRow("sign alone") << header + "a\t1\t-\t1\t1\n" << TrackRows{} << number << 2;
}

void TrackFileTest::reads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TrackRows, rows);
    QFETCH(TrackFileStop, stop);
    QFETCH(int, stopLine);

    const TrackFileContents contents = readTrackFile(bytes);
    QCOMPARE(contents.rows, rows);
    QCOMPARE(contents.stop, stop);
    QCOMPARE(contents.stopLine, stopLine);
    QCOMPARE(contents.complete(), stop == TrackFileStop::EndOfFile);
}

void TrackFileTest::stopsAtLastRowThatFits()
{
    // Rows are written into room sized from the bytes; the shortest rows
    // a file can hold must still fit.
    QByteArray bytes = "h\n";
    TrackRows expected;
    for (int i = 0; i < 1000; ++i) {
        bytes += "\t1\t2\t3\t4\n";
        expected << 1 << 2 << 3 << 4;
    }
    bytes.chop(1);
    const TrackFileContents contents = readTrackFile(bytes);
    QVERIFY(contents.complete());
    QCOMPARE(contents.rows, expected);
}

namespace {

const QByteArray Header = "ID\tTrack\tSlice\tX\tY\n";

// Where a file of `size` bytes is cut for `threads` threads: ranges of
// equal size, no smaller than 64 KiB, four per thread.
QVector<qsizetype> pieceBounds(qsizetype size, int threads)
{
    const qsizetype pieces = qMax<qsizetype>(1, qMin<qsizetype>(4 * threads, size / 65536));
    QVector<qsizetype> bounds;
    for (qsizetype i = 0; i <= pieces; ++i)
        bounds << size / pieces * i + qMin(i, size % pieces);
    return bounds;
}

void compareWithOneThread(const QByteArray &bytes, int threads)
{
    const TrackFileContents serial = readTrackFile(bytes);
    const TrackFileContents parallel
            = readTrackFileInParallel(bytes.constData(), bytes.size(), threads);
    QCOMPARE(parallel.stop, serial.stop);
    QCOMPARE(parallel.stopLine, serial.stopLine);
    QCOMPARE(parallel.rows.size(), serial.rows.size());
    QVERIFY(parallel.rows == serial.rows);
}

// Plain rows: a quarter of a megabyte and more, so a file is read in pieces.
QByteArray plainRows(int count, int firstTrack = 1)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "r\t" + QByteArray::number(firstTrack + i / 100) + '\t'
                + QByteArray::number(i % 100 + 1) + '\t' + QByteArray::number(500 + i % 37)
                + '\t' + QByteArray::number(300 - i % 53) + '\n';
    return bytes;
}

// Random lines of every form a row may take, and lines that are no row.
class LineMaker
{
public:
    explicit LineMaker(quint32 seed) : random(seed) {}

    int below(int n) { return int(random() % quint32(n)); }

    QByteArray row()
    {
        QByteArray first = QByteArray::number(++rowNumber);
        if (below(400) == 0)   // a line longer than a piece
            first = QByteArray(70000 + below(150000), 'f');
        QByteArray line = first + '\t' + QByteArray::number(1 + rowNumber / 50) + '\t'
                + QByteArray::number(rowNumber % 50) + '\t' + number() + '\t' + number();
        switch (below(8)) {
        case 0: line += "\textra\t"; break;
        case 1: line.replace("\t", "\t "); break;   // blanks before numbers
        case 2: line += '\r'; break;
        default: break;
        }
        return line + '\n';
    }

    // A line that stops reading, of `length` bytes (with its line end)
    // where the kind allows.
    QByteArray badLine(int length)
    {
        const int fill = qMax(0, length - 13);
        switch (below(5)) {
        case 0: return "\n";
        case 1: return "\r\n";
        case 2: return QByteArray(qMax(1, length - 3), 'x') + "\t1\n";      // too few fields
        case 3: return QByteArray(fill, 'x') + "\t1\t1\t1.5\t1\n";          // a fraction
        default: return QByteArray(fill, 'x') + "\t1\t1\t9999999999\t1\n";  // beyond int
        }
    }

private:
    QByteArray number()
    {
        const int value = below(4000) - 1000;
        return below(10) == 0 ? "+" + QByteArray::number(qAbs(value)) : QByteArray::number(value);
    }

    std::mt19937 random;
    int rowNumber = 0;
};

// Lines of a file whose size stays the same while lines change: the last
// line (a row with a long first field) gives or takes the difference.
class FixedSizeFile
{
public:
    QList<QByteArray> lines;   // each with its line end; the last without one

    qsizetype size() const
    {
        qsizetype total = 0;
        for (const QByteArray &line : lines)
            total += line.size();
        return total;
    }
    QByteArray bytes() const
    {
        QByteArray all;
        for (const QByteArray &line : lines)
            all += line;
        return all;
    }
    // The line that holds byte `at`, and where it starts.
    int lineAt(qsizetype at, qsizetype &start) const
    {
        start = 0;
        for (int k = 0; k < lines.size(); ++k) {
            if (at < start + lines[k].size())
                return k;
            start += lines[k].size();
        }
        return lines.size() - 1;
    }
    // Replaces line k, keeping the size: false if the last line cannot give.
    bool replace(int k, const QByteArray &line)
    {
        QByteArray &last = lines.last();
        const int change = line.size() - lines[k].size();
        const int firstField = last.indexOf('\t');
        if (k == 0 || k == lines.size() - 1 || change > firstField)
            return false;
        lines[k] = line;
        if (change > 0)
            last.remove(0, change);
        else
            last.prepend(QByteArray(-change, 'p'));
        return true;
    }
};

} // namespace

void TrackFileTest::piecesReadLikeOneThread_data()
{
    addCases();
}

void TrackFileTest::piecesReadLikeOneThread()
{
    // Every case in a file large enough to be read in pieces: after many
    // rows, and (its header taken away) before many rows.
    QFETCH(QByteArray, bytes);
    const QByteArray rows = plainRows(20000);
    const int headerEnd = bytes.indexOf('\n');
    QList<QByteArray> files{Header + rows + bytes.mid(headerEnd + 1)};
    if (headerEnd >= 0)
        files << bytes + (bytes.endsWith('\n') ? QByteArray() : QByteArray("\n")) + rows;
    for (const QByteArray &file : qAsConst(files)) {
        QVERIFY(file.size() > 256 * 1024);
        for (int threads : {2, 3, 8, 16})
            compareWithOneThread(file, threads);
    }
}

void TrackFileTest::piecesReadRandomFilesLikeOneThread()
{
    // Bad lines at, just before and just after the places where a file is
    // cut into pieces, which are moved to fall on a line's start, on its
    // line end or one byte into it.
    for (quint32 seed = 1; seed <= 40; ++seed) {
        LineMaker make(seed);
        const int threads = QVector<int>{2, 3, 5, 8, 16}.at(make.below(5));
        FixedSizeFile file;
        file.lines << Header;
        const qsizetype wanted = 300000 + make.below(3) * 700000;
        for (qsizetype size = Header.size(); size < wanted;) {
            file.lines << make.row();
            size += file.lines.last().size();
        }
        file.lines << QByteArray(8000, 'p') + "\t7\t7\t7\t7" + (make.below(2) ? "\n" : "");
        const QVector<qsizetype> bounds = pieceBounds(file.size(), threads);

        for (int i = 1; i + 1 < bounds.size(); ++i) {
            qsizetype start;
            int k = file.lineAt(bounds[i], start);
            const int shift = make.below(4) - 1;   // the line starts at, after or before the cut
            if (shift < 2 && k > 1 && bounds[i] + shift >= start) {
                const qsizetype longer = bounds[i] + shift - start;
                file.replace(k - 1, QByteArray(int(longer), 'q') + file.lines[k - 1]);
            }
        }
        for (int i = 1; i + 1 < bounds.size(); ++i) {
            if (make.below(3) != 0)
                continue;
            qsizetype start;
            const int k = file.lineAt(bounds[i], start) + make.below(3) - 1;
            if (k > 0 && k < file.lines.size() - 1)
                file.replace(k, make.badLine(file.lines[k].size()));
        }

        const QByteArray bytes = file.bytes();
        QCOMPARE(qsizetype(bytes.size()), bounds.last());
        compareWithOneThread(bytes, threads);
        if (QTest::currentTestFailed())
            qWarning("seed %u, %d threads", seed, threads);
    }
}

void TrackFileTest::readsDevice_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("threads");

    const QByteArray large = Header + plainRows(30000);
    QTest::newRow("small, one thread") << Header + plainRows(10) << 1;
    QTest::newRow("small, many threads") << Header + plainRows(10) << 8;
    QTest::newRow("large, one thread") << large << 1;
    QTest::newRow("large, many threads") << large << 8;
    QTest::newRow("large with a bad line")
            << large + "x\t1\t1\n" + plainRows(1000) << 8;
}

void TrackFileTest::readsDevice()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, threads);

    QTemporaryDir dir;
    QFile file(dir.filePath("tracks.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    file.close();

    QVERIFY(file.open(QIODevice::ReadOnly));
    const TrackFileContents read = readTrackFile(file, threads);
    const TrackFileContents expected = readTrackFile(bytes);
    QCOMPARE(read.stop, expected.stop);
    QCOMPARE(read.stopLine, expected.stopLine);
    QVERIFY(read.rows == expected.rows);

    // A buffer is a device too, read to its end from where it stands.
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QVERIFY(readTrackFile(buffer, threads).rows == expected.rows);
}

namespace {

// A file that is cut short by someone else right after its size was taken.
class ShrinkingFile : public QFile
{
public:
    ShrinkingFile(const QString &name, qint64 shrinkTo) : QFile(name), shrinkTo(shrinkTo) {}

    qint64 size() const override
    {
        const qint64 before = QFile::size();
        if (!shrunk) {
            shrunk = true;
            QFile::resize(fileName(), shrinkTo);
        }
        return before;
    }

private:
    qint64 shrinkTo;
    mutable bool shrunk = false;
};

// A device that gives some bytes, then fails like a disk with a bad block.
class FailingDevice : public QIODevice
{
protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (given)
            return -1;
        given = true;
        const QByteArray start = Header + "a\t1\t1\t1\t1\n";
        const qint64 n = qMin<qint64>(maxSize, start.size());
        memcpy(data, start.constData(), size_t(n));
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    bool given = false;
};

} // namespace

void TrackFileTest::fileShrinkingWhileReadGivesWhatIsLeft()
{
    // Reading a mapped file that shrinks ends the program (a bus error);
    // plain reads give what is left.
    const QByteArray bytes = Header + plainRows(40000);
    for (int threads : {1, 8}) {
        for (qint64 shrinkTo : {qint64(0), qint64(100000)}) {
            QTemporaryDir dir;
            const QString path = dir.filePath("tracks.txt");
            {
                QFile out(path);
                QVERIFY(out.open(QIODevice::WriteOnly));
                out.write(bytes);
            }
            ShrinkingFile file(path, shrinkTo);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const TrackFileContents read = readTrackFile(file, threads);
            const TrackFileContents expected = readTrackFile(bytes.left(int(shrinkTo)));
            QCOMPARE(read.stop, expected.stop);
            QCOMPARE(read.stopLine, expected.stopLine);
            QVERIFY(read.rows == expected.rows);
        }
    }
}

void TrackFileTest::failedReadGivesNoRows()
{
    FailingDevice device;
    QVERIFY(device.open(QIODevice::ReadOnly));
    const TrackFileContents read = readTrackFile(device);
    QCOMPARE(read.stop, TrackFileStop::ReadFailed);
    QVERIFY(!read.complete());
    QVERIFY(read.rows.isEmpty());

#ifdef Q_OS_LINUX
    // A file that opens but cannot be read: its size is 0 and reading at
    // its start fails.
    QFile memory(QStringLiteral("/proc/self/mem"));
    QVERIFY(memory.open(QIODevice::ReadOnly));
    QCOMPARE(readTrackFile(memory).stop, TrackFileStop::ReadFailed);
#endif
}

namespace {

struct Read
{
    const char *how;
    TrackFileContents contents;
};

// The bytes read every way the program can: in memory on one thread and
// on several, from a buffer device and from a file.
QList<Read> readEveryWay(const QByteArray &bytes, const TrackFileLimits &limits)
{
    QList<Read> reads;
    reads << Read{"one thread", readTrackFile(bytes.constData(), bytes.size(), limits)};
    for (int threads : {2, 5})
        reads << Read{"threads", readTrackFileInParallel(bytes.constData(), bytes.size(),
                                                         threads, limits)};
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    reads << Read{"buffer", readTrackFile(buffer, 3, limits)};

    QTemporaryDir dir;
    QFile file(dir.filePath("tracks.txt"));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
        file.close();
    }
    for (int threads : {1, 4}) {
        file.open(QIODevice::ReadOnly);
        reads << Read{"file", readTrackFile(file, threads, limits)};
        file.close();
    }
    return reads;
}

void compareEveryWay(const QByteArray &bytes, const TrackFileLimits &limits,
                     const TrackFileContents &expected)
{
    for (const Read &read : readEveryWay(bytes, limits)) {
        if (read.contents.stop != expected.stop || read.contents.stopLine != expected.stopLine
            || read.contents.rows != expected.rows)
            qWarning("read from %s: stop %d at line %d, %d values", read.how,
                     int(read.contents.stop), read.contents.stopLine, read.contents.rows.size());
        QCOMPARE(read.contents.stop, expected.stop);
        QCOMPARE(read.contents.stopLine, expected.stopLine);
        QVERIFY(read.contents.rows == expected.rows);
    }
}

} // namespace

void TrackFileTest::limits_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("maxRows");
    QTest::addColumn<TrackRows>("rows");
    QTest::addColumn<TrackFileStop>("stop");
    QTest::addColumn<int>("stopLine");

    // Lines of at most twelve bytes, line end not counted.
    const QByteArray row = "aaaa\t1\t2\t3\t4\n";   // twelve
    const TrackRows one{1, 2, 3, 4};
    const TrackRows two = one + one;
    const qsizetype many = 1000;
    const TrackFileStop end = TrackFileStop::EndOfFile;
    const TrackFileStop tooLong = TrackFileStop::LineTooLong;
    const TrackFileStop tooMany = TrackFileStop::TooManyRows;

    QTest::newRow("header at the limit") << QByteArray(12, 'h') + '\n' + row << many << one
                                         << end << 0;
    QTest::newRow("header beyond") << QByteArray(13, 'h') + '\n' + row << many << TrackRows{}
                                   << tooLong << 1;
    QTest::newRow("header beyond, no line end") << QByteArray(13, 'h') << many << TrackRows{}
                                                << tooLong << 1;
    QTest::newRow("header at the limit, no line end") << QByteArray(12, 'h') << many
                                                      << TrackRows{} << end << 0;
    QTest::newRow("rows at the limit") << "h\n" + row + "aaa\t1\t2\t3\t4\r\n" << many << two
                                       << end << 0;
    QTest::newRow("CR counts") << "h\n" + row + "aaaa\t1\t2\t3\t4\r\n" + row << many << one
                               << tooLong << 3;
    QTest::newRow("long first field") << "h\n" + row + "aaaaaaaaa\t1\t2\t3\t4\n" + row << many
                                      << one << tooLong << 3;
    QTest::newRow("long line of no row") << "h\n" + row + QByteArray(20, 'x') + '\n' << many
                                         << one << tooLong << 3;
    QTest::newRow("last line beyond, no line end") << "h\n" + row + QByteArray(40, '\0') << many
                                                   << one << tooLong << 3;
    QTest::newRow("last line at the limit, no line end")
            << "h\n" + row + "aaaa\t1\t2\t3\t4" << many << two << end << 0;

    QTest::newRow("rows up to the cap") << "h\n" + row + row << qsizetype(2) << two << end << 0;
    QTest::newRow("one row more") << "h\n" + row + row + row << qsizetype(2) << two << tooMany
                                  << 4;
    QTest::newRow("no room for a bad line") << "h\n" + row + row + '\n' << qsizetype(2) << two
                                            << tooMany << 4;
    QTest::newRow("no room for a long line") << "h\n" + row + row + QByteArray(40, 'x')
                                             << qsizetype(2) << two << tooMany << 4;
    QTest::newRow("no rows at all") << "h\n" + row << qsizetype(0) << TrackRows{} << tooMany
                                    << 2;
    QTest::newRow("no rows, header only") << QByteArray("h\n") << qsizetype(0) << TrackRows{}
                                          << end << 0;
}

void TrackFileTest::limits()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, maxRows);
    QFETCH(TrackRows, rows);
    QFETCH(TrackFileStop, stop);
    QFETCH(int, stopLine);

    // Pieces of a few bytes: each line is read across windows.
    for (qsizetype pieceBytes : {qsizetype(1), qsizetype(5), qsizetype(64 * 1024)}) {
        TrackFileLimits limits;
        limits.maxRows = maxRows;
        limits.maxLineBytes = 12;
        limits.pieceBytes = pieceBytes;
        TrackFileContents expected;
        expected.rows = rows;
        expected.stop = stop;
        expected.stopLine = stopLine;
        compareEveryWay(bytes, limits, expected);
    }
}

void TrackFileTest::smallPiecesReadLikeOneWindow()
{
    // Files read a few kilobytes a thread at a time, so lines longer than
    // a window and bad lines fall across the windows' ends.
    TrackFileLimits limits;
    limits.maxLineBytes = 240000;
    limits.pieceBytes = 4096;
    for (quint32 seed = 1; seed <= 12; ++seed) {
        LineMaker make(seed);
        QByteArray bytes = Header;
        const int wanted = 200000 + make.below(800000);
        while (bytes.size() < wanted) {
            bytes += make.row();
            if (make.below(3000) == 0)
                bytes += make.badLine(1 + make.below(40));
        }
        if (make.below(2))
            bytes.chop(1);
        const TrackFileContents whole = readTrackFile(bytes);
        compareEveryWay(bytes, limits, whole);
        if (QTest::currentTestFailed()) {
            qWarning("seed %u", seed);
            return;
        }
    }
}

namespace {

// A file of the given bytes, grown to `size` with a hole that reads as
// zeros and takes no disk.
bool writeSparseFile(const QString &path, const QByteArray &bytes, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
            && file.resize(size);
}

// Reads a file on eight threads as the import does.
TrackFileContents readFile(const QString &path, const TrackFileLimits &limits = {})
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return TrackFileContents();
    return readTrackFile(file, 8, limits);
}

} // namespace

void TrackFileTest::blankLinesTakeNoRoom()
{
    SKIP_UNDER_ADDRESS_SANITIZER();
    // Sixteen million blank lines once took sixteen bytes of room each.
    QTemporaryDir dir;
    const QString path = dir.filePath("blank.txt");
    const QByteArray blank = Header + QByteArray(16 << 20, '\n');
    QVERIFY(writeSparseFile(path, blank, blank.size()));
    readFile(path);   // the worker threads start outside the limit

    TestSupport::AddressSpaceLimit limit(64 << 20);
    QVERIFY(limit.isActive());
    const TrackFileContents read = readFile(path);
    QCOMPARE(read.stop, TrackFileStop::TooFewFields);
    QCOMPARE(read.stopLine, 2);
    QVERIFY(read.rows.isEmpty());
}

void TrackFileTest::fileOfZerosEndsAtOnce()
{
    SKIP_UNDER_ADDRESS_SANITIZER();
    // Eight gigabytes that read as zeros, like a movie picked by mistake:
    // once read whole into memory, now ended at the first line that no
    // track file has, the rows before it kept.
    QTemporaryDir dir;
    const QString zeros = dir.filePath("zeros.avi");
    const QString afterRows = dir.filePath("rows.txt");
    const qint64 size = qint64(8) << 30;
    QVERIFY(writeSparseFile(zeros, QByteArray(), size));
    QVERIFY(writeSparseFile(afterRows, Header + plainRows(1000), size));
    readFile(afterRows, TrackFileLimits());

    TestSupport::AddressSpaceLimit limit(128 << 20);
    QVERIFY(limit.isActive());
    QElapsedTimer clock;
    clock.start();
    const TrackFileContents none = readFile(zeros);
    QCOMPARE(none.stop, TrackFileStop::LineTooLong);
    QCOMPARE(none.stopLine, 1);
    QVERIFY(none.rows.isEmpty());

    const TrackFileContents some = readFile(afterRows);
    QCOMPARE(some.stop, TrackFileStop::LineTooLong);
    QCOMPARE(some.stopLine, 1002);
    QVERIFY(some.rows == readTrackFile(Header + plainRows(1000)).rows);
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
}

namespace {

const char *const ReadUnderLimit = "--read-under-limit";
QString programPath;

// In a process of its own (whose heap holds no room freed by other
// tests): reads `path` on `threads` threads with `extra` bytes of address
// space left, and prints the stop, the stop line, the rows and whether
// each is "\t1\t2\t3\t4".
int readUnderLimit(const char *path, int threads, qint64 extra)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    readTrackFile(Header + plainRows(20000), threads);   // starts the worker threads
    TrackFileContents read;
    {
        TestSupport::AddressSpaceLimit limit(extra);
        if (!limit.isActive())
            return 3;
        read = readTrackFile(file, threads);
    }
    bool same = true;
    for (int i = 0; i < read.rows.size(); i += 4)
        same = same && read.rows.at(i) == 1 && read.rows.at(i + 1) == 2
                && read.rows.at(i + 2) == 3 && read.rows.at(i + 3) == 4;
    std::printf("%d %d %d %d\n", int(read.stop), read.stopLine, read.rows.size() / 4, int(same));
    return 0;
}

} // namespace

void TrackFileTest::rowsBeyondMemoryStopReading()
{
    SKIP_UNDER_ADDRESS_SANITIZER();
    // Two million rows need 32 MB; with less memory left the reader keeps
    // what it can hold and stops as for too many rows, never aborts.
    QTemporaryDir dir;
    const QString path = dir.filePath("rows.txt");
    const QByteArray bytes = Header + QByteArray("\t1\t2\t3\t4\n").repeated(2000000);
    QVERIFY(writeSparseFile(path, bytes, bytes.size()));

    for (int threads : {1, 8}) {
        QProcess child;
        child.start(programPath, {ReadUnderLimit, path, QString::number(threads),
                                  QString::number(24 << 20)});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        const QList<QByteArray> read = child.readAllStandardOutput().simplified().split(' ');
        QCOMPARE(read.size(), 4);
        const int rows = read.at(2).toInt();
        QCOMPARE(TrackFileStop(read.at(0).toInt()), TrackFileStop::TooManyRows);
        QVERIFY(rows < 2000000);
        QCOMPARE(read.at(1).toInt(), 2 + rows);
        QCOMPARE(read.at(3), QByteArray("1"));
    }
}

int main(int argc, char *argv[])
{
    if (argc == 5 && qstrcmp(argv[1], ReadUnderLimit) == 0)
        return readUnderLimit(argv[2], atoi(argv[3]), QByteArray(argv[4]).toLongLong());
    programPath = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath();
    TrackFileTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_trackfile.moc"
