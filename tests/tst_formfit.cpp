/*
 * Measures laid-out widgets to find text that does not fit in the main window's form and the
 * dialogs opened from it. The helpers in the anonymous namespace walk a form's child widgets and
 * return one line of text per problem, so a test passes when the list is empty and otherwise
 * prints it joined. A test builds its window or dialog, lets settle() show it and finish its
 * layout, and only then measures, because sizes are not final before that. Tests that change the
 * application font do so before building their widgets and put the old font back after those are
 * destroyed. One test instead compares drawn button colours.
 */
#include "app/mainwindow.h"
#include "datasets/initialisation.h"
#include "options/cplotdlg.h"
#include "plot/clabeldlg.h"
#include "plot/cmarkingdlg.h"
#include "plot/cplot.h"
#include "plot/cplotsdlg.h"
#include "plot/cdiagramsdlg.h"
#include "plot/cscalingdlg.h"
#include "statistics/cinfodlg.h"
#include "tests/support/testsupport.h"
#include "tests/support/trackfixtures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>

#include <algorithm>
#include <memory>

using namespace TestSupport;

namespace {

// Decides which widgets cutCaptions measures. Labels, buttons and group boxes count only when they
// have text, so a picture label or an icon-only button is passed over. A combo box counts even
// when empty, since its items can need room that the current text does not show.
bool hasCaption(const QWidget *widget)
{
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return !label->text().isEmpty();
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return !button->text().isEmpty();
    if (auto *box = qobject_cast<const QGroupBox *>(widget))
        return !box->title().isEmpty();
    return qobject_cast<const QComboBox *>(widget) != nullptr;
}

// Every visible caption of `form` whose widget is smaller than its size hint
// (a combo box's hint covers its longest item) or sticks out of its parent,
// named with what was wrong. Empty when every caption is whole.
QStringList cutCaptions(const QWidget *form)
{
    QStringList cut;
    for (const QWidget *widget : form->findChildren<QWidget *>()) {
        // A widget on a tab page that is not current is not visible to the form and is skipped, so
        // callers must turn to each page and call this again.
        if (!widget->isVisibleTo(form) || !hasCaption(widget))
            continue;
        // A group box's title needs its minimum; a caption its whole hint.
        const QSize hint = qobject_cast<const QGroupBox *>(widget) ? widget->minimumSizeHint()
                                                                  : widget->sizeHint();
        if (widget->width() < hint.width() || widget->height() < hint.height()) {
            cut << QStringLiteral("%1 is %2 x %3, needs %4 x %5")
                           .arg(widget->objectName()).arg(widget->width()).arg(widget->height())
                           .arg(hint.width()).arg(hint.height());
        }
        // Climbs from the widget to the form, because a widget can fit its parent while that
        // parent is itself clipped further up. geometry() is in the parent's coordinates, as is
        // the parent's rect(), so the two compare directly. The climb ends since the widget was
        // found below `form`.
        for (const QWidget *w = widget; w != form; w = w->parentWidget()) {
            if (!w->parentWidget()->rect().contains(w->geometry())) {
                cut << QStringLiteral("%1 sticks out of %2").arg(w->objectName(),
                                                                 w->parentWidget()->objectName());
                // The first overflow is enough; going on would only report the same widget again.
                break;
            }
        }
    }
    return cut;
}

// Every field of `form` whose text does not show whole: with the start
// in view, the end must lie left of the field's right edge.
QStringList cutFieldTexts(const QWidget *form)
{
    QStringList cut;
    for (QLineEdit *field : form->findChildren<QLineEdit *>()) {
        if (!field->isVisibleTo(form) || field->text().isEmpty())
            continue;
        // Moving the cursor scrolls the field to the start of its text. The fields are changed by
        // this, which is why they are held as non-const pointers.
        field->setCursorPosition(0);
        // Asks which cursor position lies 3 pixels inside the right edge. If ten characters are
        // set but only about seven fit, the answer is near 7 rather than 10 and the field is
        // reported.
        const QPoint end(field->width() - 3, field->height() / 2);
        if (field->cursorPositionAt(end) != field->text().size())
            cut << QStringLiteral("%1 \"%2\" in %3").arg(field->objectName(), field->text())
                           .arg(field->width());
    }
    return cut;
}

// Push buttons whose caption has less than an "x" of room either side.
QStringList crampedButtons(const QWidget *form)
{
    QStringList cramped;
    for (QPushButton *button : form->findChildren<QPushButton *>()) {
        if (!button->isVisibleTo(form) || button->text().isEmpty())
            continue;
        const QFontMetrics metrics = button->fontMetrics();
        // With a caption 60 pixels wide and an "x" of 7, the button must be at least 60 + 2 * 7 =
        // 74 wide.
        const int room = metrics.horizontalAdvance(button->text())
                + 2 * metrics.horizontalAdvance(QLatin1Char('x'));
        if (button->width() < room)
            cramped << QStringLiteral("%1 is %2 wide, needs %3")
                               .arg(button->objectName()).arg(button->width()).arg(room);
    }
    return cramped;
}

// Cells, row and column titles of `table` that are cut or out of view.
QStringList cutCells(const QTableWidget *table)
{
    QStringList cut;
    // sizeHintForColumn() is public in QAbstractItemView but protected in QTableView, so it has to
    // be called through the base class pointer.
    const QAbstractItemView *view = table;
    for (int column = 0; column < table->columnCount(); ++column) {
        // A column must hold both its widest cell and its title, so the width is held against each
        // hint separately.
        if (table->columnWidth(column) < view->sizeHintForColumn(column)
            || table->columnWidth(column)
                       < table->horizontalHeader()->sectionSizeHint(column))
            cut << QStringLiteral("column %1 is %2 wide").arg(column).arg(table->columnWidth(column));
    }
    const QHeaderView *rows = table->verticalHeader();
    for (int row = 0; row < table->rowCount(); ++row) {
        if (rows->width() < rows->sectionSizeHint(row))
            cut << QStringLiteral("row title %1").arg(row);
    }
    // length() is the sum of all sections, and the viewport is what remains after headers and
    // scroll bars, so a larger sum means some cells can be reached only by scrolling.
    if (table->horizontalHeader()->length() > table->viewport()->width()
        || rows->length() > table->viewport()->height())
        cut << QStringLiteral("cells out of view");
    if (table->horizontalScrollBar()->isVisible() || table->verticalScrollBar()->isVisible())
        cut << QStringLiteral("scroll bars");
    return cut;
}

QString joined(const QStringList &list)
{
    return list.join(QStringLiteral("; "));
}

// A failed QVERIFY returns from this helper only: the failure is recorded, but the calling test
// goes on. The final processEvents() delivers layout and resize events still queued after the
// window appears.
void settle(QWidget *widget)
{
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget->window()));
    QCoreApplication::processEvents();
}

} // namespace

// Qt Test runs the private slots in the order declared, with initTestCase first and
// cleanupTestCase last, and pairs measuredValuesWindow with its _data slot by name. makePlot and
// useTwelvePoint are not slots and so are not run as tests.
class FormFitTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void setUpFormInTheDock();
    void dockStaysNarrowWhereTheFormFits();
    void fieldPlotDialog();
    void markingDialog();
    void scalingAndLabelDialogs();
    void colourButtonsShowTheExactColour();
    void measuredValuesWindow_data();
    void measuredValuesWindow();
    void diagramDialog();
    void fieldPlotDialogButtons();
    void plotOptionsDialog();

private:
    CPlot *makePlot();
    // The desktop font of the texts that were cut.
    static void useTwelvePoint();

    // Shared by the tests that do not build a main window of their own. It is released in
    // cleanupTestCase, while the application object that widgets need still exists.
    std::unique_ptr<MainWindow> window;
};

void FormFitTest::initTestCase()
{
    // Cleared before the main window is constructed, so that the window starts with this store
    // empty.
    settingsStore().clear();
    window = std::make_unique<MainWindow>();
    settle(window.get());
}

void FormFitTest::cleanupTestCase()
{
    window.reset();
}

// Adds a plot with one track to the shared window's workspace. Callers close it at the end of
// their test so that it does not stay there for the next.
CPlot *FormFitTest::makePlot()
{
    auto *plot = new CPlot(window.get());
    plot->setDatasetInfo(1, 1, QStringLiteral("µm"), QStringLiteral("sec"));
    // One track of two points, 3 apart in x and 4 in y, so 5 long.
    const TrackSet tracks = trackSet({{QPointF(0, 0), QPointF(3, 4)}});
    plot->setTrackData(tracks.points, tracks.trackLengths, tracks.trackCount,
                       QStringLiteral("µm"), 1, 0);
    window->addWorkspaceWindow(plot);
    return plot;
}

// With the platform's default font every caption of every page is whole and
// all three tabs show without scroll arrows; 271 x 442 stays the least size.
void FormFitTest::setUpFormInTheDock()
{
    Initialisation *form = window->initialisation;
    auto *tabs = form->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    QVERIFY(tabs);
    // Each page is made current in turn because cutCaptions skips pages that are hidden.
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        QCoreApplication::processEvents();
        QVERIFY2(cutCaptions(form).isEmpty(), qPrintable(joined(cutCaptions(form))));
    }
    // Returns the shared form to its first page for the tests that follow.
    tabs->setCurrentIndex(0);

    QTabBar *bar = tabs->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        QVERIFY2(bar->rect().contains(bar->tabRect(i)), qPrintable(bar->tabText(i)));
    // The scroll arrows are tool buttons that QTabBar keeps as children and shows when its tabs do
    // not fit.
    for (QToolButton *arrow : bar->findChildren<QToolButton *>())
        QVERIFY(!arrow->isVisible());

    QVERIFY(form->width() >= 271);
    QVERIFY(form->height() >= 442);
}

// With a font small enough for the form, the dock keeps to its 272 limit.
void FormFitTest::dockStaysNarrowWhereTheFormFits()
{
    const QFont font = QApplication::font();
    QFont small(font.family());
    small.setPixelSize(7); // whatever the screen's resolution
    // Set before the window is built, so that its sizes are worked out with the small font from
    // the start.
    QApplication::setFont(small);
    {
        // Inside this block `small` is the window and hides the font of the same name. The block's
        // end destroys the window before the old font returns.
        MainWindow small;
        settle(&small);
        auto *dock = small.findChild<QDockWidget *>();
        QVERIFY(dock);
        // The form's least width 271 and the dock's own margins.
        QVERIFY2(dock->maximumWidth() < 272 + 10, qPrintable(QString::number(dock->maximumWidth())));
        // The limit gives way only when the dock itself needs more: a minimum hint of 260 gives
        // 272, one of 275 gives 275. The check above caps that growth at less than 10 pixels.
        QCOMPARE(dock->maximumWidth(), qMax(272, dock->minimumSizeHint().width()));
        QVERIFY2(cutCaptions(small.initialisation).isEmpty(),
                 qPrintable(joined(cutCaptions(small.initialisation))));
    }
    QApplication::setFont(font);
}

// The note keeps its four lines ("Note:" and three), none wrapped.
void FormFitTest::fieldPlotDialog()
{
    CPlotsDlg dialog(window.get());
    settle(&dialog);
    QVERIFY2(cutCaptions(&dialog).isEmpty(), qPrintable(joined(cutCaptions(&dialog))));
    QVERIFY(dialog.width() >= 465 && dialog.height() >= 227);

    auto *note = dialog.findChild<QLabel *>(QStringLiteral("label_4"));
    QVERIFY(note);
    // QLabel does not tell how many lines it wraps to, so the same text is laid out again with the
    // label's font and inner width.
    QTextDocument document;
    document.setDefaultFont(note->font());
    document.setHtml(note->text());
    // The default margin of 4 pixels a side would narrow the text and could wrap a line that is
    // whole in the label.
    document.setDocumentMargin(0);
    document.setTextWidth(note->contentsRect().width());
    document.size(); // lays the text out
    int lines = 0;
    // A block is a paragraph, and lineCount() includes the lines made by wrapping. One wrapped
    // line would bring the sum to 5.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines += block.layout()->lineCount();
    QCOMPARE(lines, 4);
}

// Every mode, so that the combo box shows each item and the unit label its
// longest text.
void FormFitTest::markingDialog()
{
    CPlot *plot = makePlot();
    // Counts through the enum, so the modes from NoMarking to MarkDirectness must keep consecutive
    // values; a new mode outside that range would not be visited.
    for (int mode = NoMarking; mode <= MarkDirectness; ++mode) {
        // Set before the dialog is constructed from the plot. Each mode gets a new dialog, and its
        // number goes into the failure message.
        plot->markingMode = MarkingMode(mode);
        CMarkingDlg dialog(plot);
        settle(&dialog);
        QVERIFY2(cutCaptions(&dialog).isEmpty(),
                 qPrintable(QString::number(mode) + ": " + joined(cutCaptions(&dialog))));
        QVERIFY(dialog.width() >= 478 && dialog.height() >= 153);
    }
    plot->close();
}

// Both dialogs work on the same plot, and the first is still open while the second is measured.
void FormFitTest::scalingAndLabelDialogs()
{
    CPlot *plot = makePlot();
    CScalingDlg scaling(plot, true);
    settle(&scaling);
    QVERIFY2(cutCaptions(&scaling).isEmpty(), qPrintable(joined(cutCaptions(&scaling))));
    CLabelDlg labels(plot);
    settle(&labels);
    QVERIFY2(cutCaptions(&labels).isEmpty(), qPrintable(joined(cutCaptions(&labels))));
    plot->close();
}

// The pending colours are shown as they are, not lightened.
void FormFitTest::colourButtonsShowTheExactColour()
{
    // Default-constructed settings supply the expected colours, so the test follows along when a
    // default changes.
    const PlotSettings defaults;
    CPlotDlg options(window.get());
    settle(&options);
    const QList<QPair<const char *, QColor>> optionColours{
            {"color1Button", defaults.plotColor},
            {"sectorFieldColorButton", defaults.sectorColor},
            {"infoColorButton", defaults.infoColor},
            {"centerColorButton", defaults.centerColor},
            {"BgrColorButton", defaults.widgetColor},
            {"color1ButtonDiagram", defaults.dgrmColorSelection1}};
    for (const auto &entry : optionColours) {
        auto *button = options.findChild<QAbstractButton *>(QLatin1String(entry.first));
        QVERIFY2(button, entry.first);
        // grab() renders the button as drawn, style included, and the middle pixel stands for its
        // face.
        const QImage image = button->grab().toImage();
        QCOMPARE(image.pixelColor(image.rect().center()), entry.second);
    }

    CPlot *plot = makePlot();
    plot->markingMode = MarkUpDown;
    // Two different colours, so that swapped buttons fail; the second also has three unequal
    // channels, which would reveal mixed-up channels.
    plot->markingColor1 = QColor(0xff, 0x00, 0x00);
    plot->markingColor2 = QColor(0x12, 0x34, 0x56);
    CMarkingDlg dialog(plot);
    settle(&dialog);
    for (const char *name : {"color1Button", "color2Button"}) {
        auto *button = dialog.findChild<QAbstractButton *>(QLatin1String(name));
        QVERIFY(button);
        const QImage image = button->grab().toImage();
        // Going through QByteArray compares the characters; two plain char pointers would compare
        // addresses.
        const QColor expected = name == QByteArray("color1Button") ? plot->markingColor1
                                                                   : plot->markingColor2;
        QCOMPARE(image.pixelColor(image.rect().center()), expected);
    }
    plot->close();
}

// Changes the font of the whole application, existing widgets included, so each caller saves the
// old font first and sets it again at the end.
void FormFitTest::useTwelvePoint()
{
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
}

void FormFitTest::measuredValuesWindow_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<double>("scale");
    // Settings are given by position, and both rows hold 21 strings. An entry added or dropped in
    // the middle would shift all those after it.
    const QStringList none{"1", "50", "", "0", "", "", "0", "0", "0", "", "", "0", "0", "",
                           "", "0", "0", "0", "0", "0", ""};
    QTest::newRow("nothing set up") << none << 1.0;
    QTest::newRow("every set-up row, wide numbers")
            << QStringList{"0", "5", "20", "1", "3", "40", "1", "1", "0", "10.5", "200.25",
                           "1", "0", "1.25", "3.75", "0", "0", "0", "0", "1", "33.3"}
            << -123456.789;
}

// At a 12 pt desktop font, in the workspace: every caption, field text and
// table cell whole, the table's columns as wide as their widest cell, and
// the window not below its designed least size.
void FormFitTest::measuredValuesWindow()
{
    // The names here must match the column names in measuredValuesWindow_data, and the types as
    // well.
    QFETCH(QStringList, settings);
    QFETCH(double, scale);
    const QFont font = QApplication::font();
    useTwelvePoint();
    {
        MainWindow main;
        main.resize(1366, 768);
        settle(&main);
        auto *info = new CInfoDlg(&main);
        info->setWindowTitle(QStringLiteral("Measured values for a.txt"));
        info->setWindowModality(Qt::NonModal);
        info->showSettings(settings, QStringLiteral("µm"), QStringLiteral("min"));
        QList<double> points;
        QList<int> lengths;
        for (int track = 0; track < 3; ++track) {
            // Appends four numbers, the x and y of two points, the first at the origin. With scale
            // 1, track 0 ends near (1.2346, -0.3351); with the wide scale its x is about
            // -152415.68, which tests a long number with a sign.
            points << 0 << 0 << scale * (track + 1.234567) << scale / 7 * (track - 2.345678);
            // Lengths count points, not numbers: 2 for the four values just added.
            lengths << 2;
        }
        info->computeValues(points, lengths, 3, 0.7);
        QMdiSubWindow *frame = main.addWorkspaceWindow(info);
        info->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        QCoreApplication::processEvents();

        QVERIFY2(cutCaptions(info).isEmpty(), qPrintable(joined(cutCaptions(info))));
        QVERIFY2(cutFieldTexts(info).isEmpty(), qPrintable(joined(cutFieldTexts(info))));
        QVERIFY2(crampedButtons(info).isEmpty(), qPrintable(joined(crampedButtons(info))));
        auto *table = info->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
        QVERIFY(table);
        QVERIFY2(cutCells(table).isEmpty(), qPrintable(joined(cutCells(table))));
        // expandedTo() takes the larger value in each direction, so the size stays equal only if
        // neither side is below the minimum. A window of 600 x 480 would expand to 600 x 500 and
        // fail.
        QCOMPARE(info->size().expandedTo(QSize(585, 500)), info->size());
        QCOMPARE(info->size().expandedTo(info->minimumSizeHint()), info->size());
        // The window fills its frame, with no band of empty frame around it.
        QCOMPARE(info->size(), frame->layout()->contentsRect().size());
    }
    QApplication::setFont(font);
}

void FormFitTest::diagramDialog()
{
    const QFont font = QApplication::font();
    useTwelvePoint();
    {
        MainWindow main;
        settle(&main);
        CDiagramsDlg dialog(&main);
        settle(&dialog);
        // The two groups that lie below their parents are never seen.
        QStringList cut = cutCaptions(&dialog);
        // Drops the entries that mention these widgets, whether as the one measured or as the
        // parent stuck out of, since the pattern may match anywhere in the message. remove_if
        // moves the kept entries forward and erase cuts off the rest. The cramped-button check
        // below is not filtered.
        cut.erase(std::remove_if(cut.begin(), cut.end(),
                                 [](const QString &entry) {
                                     return entry.contains(QRegularExpression(
                                             "groupBox_[35]|pushButton_[56]|label_[46]"));
                                 }),
                  cut.end());
        QVERIFY2(cut.isEmpty(), qPrintable(joined(cut)));
        QVERIFY2(crampedButtons(&dialog).isEmpty(), qPrintable(joined(crampedButtons(&dialog))));
        // Tests the minimum the dialog sets, not its present size, so a user cannot shrink it
        // below 344 x 367.
        QCOMPARE(dialog.minimumSize().expandedTo(QSize(344, 367)), dialog.minimumSize());
    }
    QApplication::setFont(font);
}

// No caption touches its button's frame.
void FormFitTest::fieldPlotDialogButtons()
{
    const QFont font = QApplication::font();
    useTwelvePoint();
    {
        MainWindow main;
        settle(&main);
        CPlotsDlg dialog(&main);
        settle(&dialog);
        QVERIFY2(cutCaptions(&dialog).isEmpty(), qPrintable(joined(cutCaptions(&dialog))));
        QVERIFY2(crampedButtons(&dialog).isEmpty(), qPrintable(joined(crampedButtons(&dialog))));
    }
    QApplication::setFont(font);
}

// Every page whole, the first page's bands of one width.
void FormFitTest::plotOptionsDialog()
{
    const QFont font = QApplication::font();
    useTwelvePoint();
    {
        MainWindow main;
        // With a grid, whose colour shows too.
        main.plotSettings.GridType = 1;
        settle(&main);
        // Built after the grid type is set, so that the dialog opens on a window that already has
        // a grid.
        CPlotDlg dialog(&main);
        settle(&dialog);
        QCOMPARE(dialog.minimumSize().expandedTo(QSize(630, 594)), dialog.minimumSize());
        auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        QVERIFY(tabs);
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            QCoreApplication::processEvents();
            QVERIFY2(cutCaptions(&dialog).isEmpty(),
                     qPrintable(QString::number(page) + ": " + joined(cutCaptions(&dialog))));
            QVERIFY2(crampedButtons(&dialog).isEmpty(), qPrintable(joined(crampedButtons(&dialog))));
        }
        // The search is recursive, so a group box nested in another would count too. The widths
        // are those of the page's last layout, as the loop above may have left another page
        // current.
        const QList<QGroupBox *> bands = tabs->widget(0)->findChildren<QGroupBox *>();
        // Checked before the loop, which would pass without comparing anything if no bands were
        // found.
        QCOMPARE(bands.size(), 8);
        for (const QGroupBox *band : bands)
            QCOMPARE(band->width(), bands.first()->width());
    }
    QApplication::setFont(font);
}

// The moc output is included after this because the Q_OBJECT class is defined in a source file,
// not a header; without it the class's meta-object code would be missing at link time.
TANDREVO_TEST_MAIN(FormFitTest)
#include "tst_formfit.moc"
