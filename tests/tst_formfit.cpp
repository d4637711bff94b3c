#include "app/mainwindow.h"
#include "datasets/initialisation.h"
#include "options/cplotdlg.h"
#include "plot/clabeldlg.h"
#include "plot/cmarkingdlg.h"
#include "plot/cplot.h"
#include "plot/cplotsdlg.h"
#include "plot/cscalingdlg.h"
#include "tests/support/testsupport.h"
#include "tests/support/trackfixtures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>

#include <memory>

using namespace TestSupport;

namespace {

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
        for (const QWidget *w = widget; w != form; w = w->parentWidget()) {
            if (!w->parentWidget()->rect().contains(w->geometry())) {
                cut << QStringLiteral("%1 sticks out of %2").arg(w->objectName(),
                                                                 w->parentWidget()->objectName());
                break;
            }
        }
    }
    return cut;
}

QString joined(const QStringList &list)
{
    return list.join(QStringLiteral("; "));
}

void settle(QWidget *widget)
{
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget->window()));
    QCoreApplication::processEvents();
}

} // namespace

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

private:
    CPlot *makePlot();

    std::unique_ptr<MainWindow> window;
};

void FormFitTest::initTestCase()
{
    settingsStore().clear();
    window = std::make_unique<MainWindow>();
    settle(window.get());
}

void FormFitTest::cleanupTestCase()
{
    window.reset();
}

CPlot *FormFitTest::makePlot()
{
    auto *plot = new CPlot(window.get());
    plot->setDatasetInfo(1, 1, QStringLiteral("µm"), QStringLiteral("sec"));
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
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        QCoreApplication::processEvents();
        QVERIFY2(cutCaptions(form).isEmpty(), qPrintable(joined(cutCaptions(form))));
    }
    tabs->setCurrentIndex(0);

    QTabBar *bar = tabs->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        QVERIFY2(bar->rect().contains(bar->tabRect(i)), qPrintable(bar->tabText(i)));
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
    QApplication::setFont(small);
    {
        MainWindow small;
        settle(&small);
        auto *dock = small.findChild<QDockWidget *>();
        QVERIFY(dock);
        // The form's least width 271 and the dock's own margins.
        QVERIFY2(dock->maximumWidth() < 272 + 10, qPrintable(QString::number(dock->maximumWidth())));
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
    QTextDocument document;
    document.setDefaultFont(note->font());
    document.setHtml(note->text());
    document.setDocumentMargin(0);
    document.setTextWidth(note->contentsRect().width());
    document.size(); // lays the text out
    int lines = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines += block.layout()->lineCount();
    QCOMPARE(lines, 4);
}

// Every mode, so that the combo box shows each item and the unit label its
// longest text.
void FormFitTest::markingDialog()
{
    CPlot *plot = makePlot();
    for (int mode = NoMarking; mode <= MarkDirectness; ++mode) {
        plot->markingMode = MarkingMode(mode);
        CMarkingDlg dialog(plot);
        settle(&dialog);
        QVERIFY2(cutCaptions(&dialog).isEmpty(),
                 qPrintable(QString::number(mode) + ": " + joined(cutCaptions(&dialog))));
        QVERIFY(dialog.width() >= 478 && dialog.height() >= 153);
    }
    plot->close();
}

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
        const QImage image = button->grab().toImage();
        QCOMPARE(image.pixelColor(image.rect().center()), entry.second);
    }

    CPlot *plot = makePlot();
    plot->markingMode = MarkUpDown;
    plot->markingColor1 = QColor(0xff, 0x00, 0x00);
    plot->markingColor2 = QColor(0x12, 0x34, 0x56);
    CMarkingDlg dialog(plot);
    settle(&dialog);
    for (const char *name : {"color1Button", "color2Button"}) {
        auto *button = dialog.findChild<QAbstractButton *>(QLatin1String(name));
        QVERIFY(button);
        const QImage image = button->grab().toImage();
        const QColor expected = name == QByteArray("color1Button") ? plot->markingColor1
                                                                   : plot->markingColor2;
        QCOMPARE(image.pixelColor(image.rect().center()), expected);
    }
    plot->close();
}

TANDREVO_TEST_MAIN(FormFitTest)
#include "tst_formfit.moc"
