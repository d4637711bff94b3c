/*
 * Checks how the texts of a plot reach the screen: which font weight and family they are painted
 * with, where long info lines break, and whether the result lies on the canvas. The font and
 * line-break rules are tested directly through free functions, the rest by building plots and
 * reading back their labels or the pixels of a grabbed canvas. All tests share one main window,
 * whose plotSettings a CPlot copies when it is constructed. A test that needs other settings
 * therefore changes them just before that construction and puts the defaults back right after it.
 */
#include "app/mainwindow.h"
#include "plot/cplot.h"
#include "plot/infotextmarker.h"
#include "plot/plotfonts.h"
#include "tests/support/plotkinds.h"
#include "tests/support/testsupport.h"
#include "tests/support/trackfixtures.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>

#include <qwt_plot_canvas.h>
#include <qwt_scale_widget.h>
#include <qwt_text_label.h>

#include <memory>

using namespace TestSupport;

namespace {

// The family a text ends up in when it is painted over a widget: QPainter
// resolves the text's font against the widget's font first.
QString paintedFamily(const QwtText &text, const QWidget *widget)
{
    // resolve() fills in from the widget's font whatever the text's font does not set itself.
    // QFontInfo then names the face really used, so an alias and its real family compare as equal.
    return QFontInfo(text.font().resolve(widget->font())).family();
}

// Rows and the rightmost column of the pixels in `color`.
struct ColorExtent
{
    int rows = 0;
    // Runs of adjacent rows holding the colour. A text line counts as one band as long as at least
    // one empty row parts it from the next.
    int lineBands = 0;
    // Stays -1 when the colour is not found at all.
    int rightmost = -1;
};

// Only exact matches count, so blended edge pixels of smoothed glyphs are left out. Colour in rows
// 3 to 5 and 9 to 10 gives rows = 5 and lineBands = 2.
ColorExtent colorExtent(const QImage &image, const QColor &color)
{
    ColorExtent extent;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool rowHas = false;
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == color) {
                rowHas = true;
                extent.rightmost = qMax(extent.rightmost, x);
            }
        }
        extent.rows += rowHas ? 1 : 0;
        // Only the step from an empty row to a coloured one opens a band; further rows of the same
        // line leave the count alone.
        if (rowHas && !inBand)
            ++extent.lineBands;
        inBand = rowHas;
    }
    return extent;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase first and
// cleanupTestCase last. A slot ending in _data supplies the rows for the test of the same name,
// which then runs once per row.
class PlotTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void lowWeightsDrawNormal_data();
    void lowWeightsDrawNormal();
    void storedWeightsStayAsTheyAre();
    void titlesAndInfoTextKeepTheirFamily_data();
    void titlesAndInfoTextKeepTheirFamily();
    void infoLinesBreakAfterComma_data();
    void infoLinesBreakAfterComma();
    void fieldInfoTextStaysInsideTheCanvas();
    void infoTextStandsInsideTheCanvas_data();
    void infoTextStandsInsideTheCanvas();

private:
    std::unique_ptr<CPlot> makeSectorField(int width);

    // Must outlive the plots, since each keeps a pointer to it. The tests hold their plots in
    // local variables, so these are gone before cleanupTestCase.
    std::unique_ptr<MainWindow> window;
};

void PlotTextsTest::initTestCase()
{
    // The store is emptied before the window is built, so that values left by an earlier run
    // cannot reach the tests.
    settingsStore().clear();
    window = std::make_unique<MainWindow>();
}

void PlotTextsTest::cleanupTestCase()
{
    // Destroys the window while the QApplication still exists, which widgets require.
    window.reset();
}

// Builds a drawn sector field from two tracks, one ending 50 units from the origin (30, 40) and
// one 10 units from it (-10, 0). The caller owns the plot.
std::unique_ptr<CPlot> PlotTextsTest::makeSectorField(int width)
{
    auto plot = std::make_unique<CPlot>(window.get());
    // Has to be set before drawSectorField, because the drawing is what applies the size.
    plot->plotWidth = width;
    const TrackSet tracks = trackSet({{QPointF(0, 0), QPointF(30, 40)},
                                      {QPointF(0, 0), QPointF(-10, 0)}});
    plot->setTrackData(tracks.points, tracks.trackLengths, tracks.trackCount,
                       QStringLiteral("mm"), 1, 1);
    plot->drawSectorField(0, 66, 1234, 5678);
    return plot;
}

// Weights below QFont::Light are drawn as Normal, while Light and everything above keep their
// value. The rows at Light - 1 and Light pin the boundary from both sides.
void PlotTextsTest::lowWeightsDrawNormal_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("drawn");
    QTest::newRow("default 0") << 0 << int(QFont::Normal);
    QTest::newRow("thin") << int(QFont::Thin) << int(QFont::Normal);
    QTest::newRow("just below light") << int(QFont::Light) - 1 << int(QFont::Normal);
    QTest::newRow("light") << int(QFont::Light) << int(QFont::Light);
    QTest::newRow("normal") << int(QFont::Normal) << int(QFont::Normal);
    QTest::newRow("bold") << int(QFont::Bold) << int(QFont::Bold);
    QTest::newRow("black") << int(QFont::Black) << int(QFont::Black);
}

void PlotTextsTest::lowWeightsDrawNormal()
{
    QFETCH(int, stored);
    QFETCH(int, drawn);
    const QFont font = makeSettingsFont(QStringLiteral("Arial"), 13, stored, true);
    const QFont drawing = plotDrawingFont(font);
    QCOMPARE(drawing.weight(), drawn);
    QCOMPARE(drawing.family(), QStringLiteral("Arial"));
    // The family list must hold this one name and no added fallback.
    QCOMPARE(drawing.families(), QStringList{QStringLiteral("Arial")});
    QCOMPARE(drawing.pointSize(), 13);
    QVERIFY(drawing.italic());
}

// The weight is raised only in the font used for drawing: the title label shows Normal, while the
// settings of both the window and the plot still hold 0.
void PlotTextsTest::storedWeightsStayAsTheyAre()
{
    auto plot = makeSectorField(500);
    plot->plotTitle = QStringLiteral("Title");
    plot->replotData(ThisPlotOnly);
    QCOMPARE(plot->titleLabel()->text().font().weight(), int(QFont::Normal));
    for (const QFont &font : {window->plotSettings.titleFont, window->plotSettings.axisFont,
                              window->plotSettings.scaleFont, window->plotSettings.infoFont,
                              plot->plotSettings.titleFont, plot->plotSettings.infoFont})
        QCOMPARE(font.weight(), 0);
}

void PlotTextsTest::titlesAndInfoTextKeepTheirFamily_data()
{
    QTest::addColumn<bool>("rose");
    QTest::newRow("trajectory plot") << false;
    QTest::newRow("rose diagram, whose scales keep the default font") << true;
}

// "Serif" is only an alias, like "Arial": resolved against a widget font
// that names its real family it used to lose to that family.
void PlotTextsTest::titlesAndInfoTextKeepTheirFamily()
{
    QFETCH(bool, rose);
    const QString wanted = QFontInfo(QFont(QStringLiteral("Serif"))).family();
    // With the same face on both sides the comparisons below would pass whichever font won, so the
    // test would prove nothing.
    if (wanted == QFontInfo(QApplication::font()).family())
        QSKIP("No serif face besides the default font");

    PlotSettings serif;
    for (QFont *font : {&serif.titleFont, &serif.axisFont, &serif.infoFont})
        font->setFamily(QStringLiteral("Serif"));
    window->plotSettings = serif;
    auto plot = std::make_unique<CPlot>(window.get());
    // Defaults return before the first check, because a failing QCOMPARE leaves the function at
    // once and would pass the serif fonts on to later tests.
    window->plotSettings = PlotSettings();
    if (rose) {
        plot->setRoseDiagram(QList<double>{3, 5, 2, 8}, 90, 66);
    } else {
        const TrackSet tracks = trackSet({{QPointF(0, 0), QPointF(3, 4)}});
        plot->setTrackData(tracks.points, tracks.trackLengths, tracks.trackCount,
                           QStringLiteral("mm"), 1, 0);
    }
    plot->plotTitle = QStringLiteral("Title");
    plot->replotData(ThisPlotOnly);

    QCOMPARE(paintedFamily(plot->titleLabel()->text(), plot->titleLabel()), wanted);
    // Looks at the axis titles, which carry their own font, and not at the tick labels, which use
    // the scale widget's font.
    for (int axis : {QwtPlot::xBottom, QwtPlot::yLeft}) {
        const QwtScaleWidget *scale = plot->axisWidget(axis);
        QCOMPARE(paintedFamily(scale->title(), scale), wanted);
    }
    // The filter on Rtti_PlotMarker is what makes the static_cast valid. Markers are painted on
    // the canvas, so their font is resolved against the canvas's.
    for (QwtPlotItem *item : plot->itemList(QwtPlotItem::Rtti_PlotMarker)) {
        const auto *marker = static_cast<QwtPlotMarker *>(item);
        QCOMPARE(paintedFamily(marker->label(), plot->canvas()), wanted);
    }
}

// The width is a number of characters and is inclusive. With 9, "aaa, bbb," just fits and ", ccc"
// would not, so the line breaks there and the blank after the comma is dropped. A piece longer
// than the width is never cut.
void PlotTextsTest::infoLinesBreakAfterComma_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fits") << "a, b, c" << 7 << "a, b, c";
    QTest::newRow("one break") << "aaa, bbb, ccc" << 9 << "aaa, bbb,\nccc";
    QTest::newRow("a break per piece") << "aaa, bbb, ccc" << 4 << "aaa,\nbbb,\nccc";
    QTest::newRow("each line on its own") << "aaa, bbb\ncc, dd" << 6 << "aaa,\nbbb\ncc, dd";
    QTest::newRow("no comma stays whole") << "aaaaaaaa" << 3 << "aaaaaaaa";
    QTest::newRow("long piece stays whole") << "aaaaaa, b" << 3 << "aaaaaa,\nb";
    QTest::newRow("comma without blank is no break") << "aaa,bbb" << 4 << "aaa,bbb";
    QTest::newRow("empty") << "" << 1 << "";
}

void PlotTextsTest::infoLinesBreakAfterComma()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    // Measuring by character count instead of font metrics keeps the expected breaks the same on
    // every machine.
    const auto characters = [](const QString &line) { return qreal(line.size()); };
    QCOMPARE(breakInfoLines(text, width, characters), expected);
}

// At the default 500 x 500 the first line of a field's info text is wider
// than the canvas: it must break, and every pixel of it must stay inside.
void PlotTextsTest::fieldInfoTextStaysInsideTheCanvas()
{
    for (int width : {500, 2000}) {
        auto plot = makeSectorField(width);
        plot->show();
        QVERIFY(QTest::qWaitForWindowExposed(plot.get()));
        QwtPlotCanvas *canvas = qobject_cast<QwtPlotCanvas *>(plot->canvas());
        QVERIFY(canvas);
        const QImage image = canvas->grab().toImage();
        const ColorExtent text = colorExtent(image, window->plotSettings.infoColor);
        // Needed before the next check, which a rightmost of -1 would pass without any text drawn.
        QVERIFY(text.rows > 0);
        // Keeps the last two columns free: on an image 400 pixels wide the text may reach x = 397
        // at most.
        QVERIFY2(text.rightmost < image.width() - 2,
                 qPrintable(QStringLiteral("text reaches x = %1 of %2")
                                    .arg(text.rightmost).arg(image.width())));
        // Two lines when there is room, three when the first one breaks.
        QCOMPARE(text.lineBands, width == 500 ? 3 : 2);
    }
}

void PlotTextsTest::infoTextStandsInsideTheCanvas_data()
{
    QTest::addColumn<int>("kind");
    // Axis values another diagram's "Apply to all open diagrams" wrote in.
    QTest::addColumn<bool>("foreignScaling");
    // Relies on the plot kinds being consecutive enumerators, from TrajectoryPlot to
    // DensityDiagram.
    for (int kind = TrajectoryPlot; kind <= DensityDiagram; ++kind)
        QTest::newRow(qPrintable(plotKindName(kind))) << kind << false;
    // A velocity axis far from 0.
    QTest::newRow("velocity diagram") << -1 << false;
    for (int kind = RoseDiagram; kind <= DensityDiagram; ++kind) {
        QTest::newRow(qPrintable(plotKindName(kind) + QStringLiteral(", scaled from a histogram")))
                << kind << true;
    }
}

// Every kind's info text hangs from the top left of its visible range, so
// all of it lies on the canvas; a density diagram has none.
void PlotTextsTest::infoTextStandsInsideTheCanvas()
{
    QFETCH(int, kind);
    QFETCH(bool, foreignScaling);
    // A colour of its own lets the text's pixels be counted apart from the rest. It goes into both
    // settings because plots and diagrams take their info colour from different fields.
    const QColor ink(0x12, 0xab, 0x34);
    window->plotSettings.infoColor = ink;
    window->plotSettings.dgrmInfoColor = ink;
    CPlot plot(window.get());
    window->plotSettings = PlotSettings();
    // Kind -1 is no plot kind but marks the velocity row, which is built by hand here.
    if (kind >= 0) {
        setUpPlotKind(plot, kind);
    } else {
        plot.setDatasetInfo(1, 1, QStringLiteral("mm"), QStringLiteral("min"));
        plot.setBarDiagram(QList<double>{4, 9, 2, 5, 1}, 20, 0, 100, 102, 202,
                           QStringLiteral("x axis [mm/min]"), QStringLiteral("y axis [counts]"));
    }
    if (foreignScaling) {
        // A histogram's axes: from 0, and far higher than this diagram's.
        plot.xMin = 0;
        plot.xMax = 0;
        plot.yMin = 0;
        plot.yMax = 100000;
        // The new axis values take effect only with this replot.
        plot.replotData(ThisPlotOnly);
    }
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));

    const QList<QwtPlotItem *> markers = plot.itemList(QwtPlotItem::Rtti_PlotMarker);
    QCOMPARE(markers.size(), kind == DensityDiagram ? 0 : 1);
    // Only the density diagram gets here, as the count was checked just above; there is no marker
    // to look at.
    if (markers.isEmpty())
        return;
    const auto *marker = static_cast<const QwtPlotMarker *>(markers.first());
    // Turns the marker's axis values into canvas pixels. This depends on the canvas's final size,
    // hence the wait for exposure before it.
    const QPointF anchor(plot.canvasMap(QwtPlot::xBottom).transform(marker->xValue()),
                         plot.canvasMap(QwtPlot::yLeft).transform(marker->yValue()));
    const QImage image = plot.canvas()->grab().toImage();
    const QString where = QStringLiteral("anchor %1, %2 on a %3 x %4 canvas")
                                  .arg(anchor.x()).arg(anchor.y())
                                  .arg(image.width()).arg(image.height());
    QVERIFY2(anchor.x() >= 0 && anchor.x() < 20 && anchor.y() >= 0 && anchor.y() < 20,
             qPrintable(where));

    // Wide lines break at the canvas's right edge; the first line's height
    // is what must fit below the anchor.
    const QSizeF size = marker->label().textSize(marker->label().font());
    // Clipping to the image shortens the rectangle when the text runs past the lower edge, and the
    // height check below then fails. The width may be clipped, since wide lines break.
    const QRect text = QRectF(anchor, size).toAlignedRect() & image.rect();
    QVERIFY2(text.height() >= int(size.height()), qPrintable(where));
    // Smoothed edges do not match the ink exactly, so the test asks for more than 20 full matches
    // instead of a precise number.
    int inked = 0;
    for (int y = text.top(); y <= text.bottom(); ++y) {
        for (int x = text.left(); x <= text.right(); ++x)
            inked += image.pixelColor(x, y) == ink ? 1 : 0;
    }
    QVERIFY2(inked > 20, qPrintable(where));
}

// The .moc include that follows is needed because the Q_OBJECT class is declared in a source file.
TANDREVO_TEST_MAIN(PlotTextsTest)
#include "tst_plottexts.moc"
