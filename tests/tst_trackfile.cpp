#include "datasets/trackfile.h"

#include <QtTest>

Q_DECLARE_METATYPE(TrackFileStop)

class TrackFileTest : public QObject
{
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void stopsAtLastRowThatFits();
};

void TrackFileTest::reads_data()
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

QTEST_APPLESS_MAIN(TrackFileTest)
#include "tst_trackfile.moc"
