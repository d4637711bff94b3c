/*
 * Checks the settings form through its widgets and through the list of 21 strings that it takes
 * and delivers. A list goes in by showDatasetSettings(), which fills the controls; a click on
 * "Apply settings" builds a new list from them, announces it with dataAvailable and makes it
 * available from getSettings(). The tests run both ways and compare the lists, including codes
 * that change on the way. Combo boxes are operated with the keyboard where the form's reaction to
 * a user matters, since setting them from code does not cause it. Each test gets a new form.
 */
#include "datasets/initialisation.h"
#include "tests/support/testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>

// Lets the list type be used as a column of test data, which stores its values in QVariants.
Q_DECLARE_METATYPE(DatasetSettings)

namespace {

// The form after construction, as "Apply settings" delivers it.
const DatasetSettings Defaults{"1", "", "0", "0", "", "", "0", "1", "2", "", "",
                               "0", "2", "", "", "1", "0", "2", "0", "0", "0"};

// Gives the default list with single elements replaced, so the result stays 21 long. The keys are
// positions and must lie between 0 and 20, because the list is indexed and not extended.
DatasetSettings with21(const QMap<int, QString> &changes)
{
    DatasetSettings settings = Defaults;
    for (auto it = changes.begin(); it != changes.end(); ++it)
        settings[it.key()] = it.value();
    return settings;
}

} // namespace

class InitialisationTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void stateAfterConstruction();
    void applyBuildsListFromControls();
    void userPicksEnableUpperBounds_data();
    void userPicksEnableUpperBounds();
    void codeSettingComboDoesNotReact();
    void unitLabelsFollowUnits();
    void showEmptyListRestoresDefaults();
    void showThenApplyGivesListBack_data();
    void showThenApplyGivesListBack();
    void showShortListDoesNotCrash();

private:
    // Finds a control by its object name. A missing one ends the whole test program through
    // qFatal, so callers can use the result without a null check. The form keeps ownership.
    template<typename T> T *child(const char *name)
    {
        T *widget = form->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no %s in the form", name);
        return widget;
    }
    DatasetSettings apply();
    // Picks an item the way a user does, with the keyboard.
    void pick(const char *comboName, int index);

    // Has no parent, so the test owns it: created in init(), deleted in cleanup().
    Initialisation *form = nullptr;
};

void InitialisationTest::init()
{
    form = new Initialisation(nullptr);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
}

void InitialisationTest::cleanup()
{
    delete form;
    form = nullptr;
}

DatasetSettings InitialisationTest::apply()
{
    // The spy has to exist before the click, or it would miss the signal. A count other than one
    // is only reported as a warning; the list returned is the form's in either case.
    QSignalSpy spy(form, &Initialisation::dataAvailable);
    QTest::mouseClick(child<QPushButton>("applyButton"), Qt::LeftButton);
    if (spy.count() != 1)
        qWarning("dataAvailable emitted %d times", spy.count());
    return form->getSettings();
}

void InitialisationTest::pick(const char *comboName, int index)
{
    auto *combo = child<QComboBox>(comboName);
    // Climbs from the combo box to the page that holds it. A QTabWidget keeps its pages in an
    // inner stacked widget, so the page is the ancestor whose grandparent is the tab widget. The
    // page must be shown first, as a hidden combo box cannot take the focus.
    QWidget *page = combo;
    while (page && page->parentWidget() && !qobject_cast<QTabWidget *>(page->parentWidget()
                                                                        ->parentWidget()))
        page = page->parentWidget();
    child<QTabWidget>("tabWidget")->setCurrentWidget(page);
    combo->setFocus();
    // Arrow keys make the combo box emit the signals of a user's choice, and each item on the way
    // is chosen in passing. Picking the current item presses no key and triggers nothing. The
    // index must name an existing item, otherwise the loop would not end.
    while (combo->currentIndex() < index)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > index)
        QTest::keyClick(combo, Qt::Key_Up);
}

void InitialisationTest::stateAfterConstruction()
{
    // 271 x 442 is the least size; the form grows to fit the platform's fonts.
    QCOMPARE(form->minimumSizeHint().expandedTo(QSize(271, 442)), form->minimumSizeHint());
    QCOMPARE(form->size().expandedTo(QSize(271, 442)), form->size());
    QCOMPARE(form->windowTitle(), QString("Form"));
    QCOMPARE(form->objectName(), QString("Initialisation"));

    auto *tabs = child<QTabWidget>("tabWidget");
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->tabText(0), QString("Initialisation"));
    QCOMPARE(tabs->tabText(1), QString("Restrictions"));
    QCOMPARE(tabs->tabText(2), QString("Data rotation"));

    QVERIFY(child<QLineEdit>("fromEdit")->isEnabled());
    QVERIFY(!child<QLineEdit>("toEdit")->isEnabled());
    QVERIFY(!child<QLineEdit>("dist_ToEdit")->isEnabled());
    QVERIFY(!child<QLineEdit>("velo_ToEdit")->isEnabled());
    QCOMPARE(child<QLineEdit>("calibration_Edit")->text(), QString("1"));
    QCOMPARE(child<QLineEdit>("time_Edit")->text(), QString("2"));
    QCOMPARE(child<QLineEdit>("angleEdit")->text(), QString("0"));
    QVERIFY(child<QRadioButton>("accum_Radio")->isChecked());
    QVERIFY(!child<QRadioButton>("euclid_Radio")->isChecked());
    QCOMPARE(child<QLabel>("thresholdUnitLB")->text(), QString("[unit]"));
    QCOMPARE(child<QLabel>("velocityUnitLB")->text(), QString("[unit]"));

    auto items = [this](const char *name) {
        QStringList texts;
        auto *combo = child<QComboBox>(name);
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    };
    QCOMPARE(items("comboBox"),
             (QStringList{"Use only slices equal to", "Use slices from .. to .."}));
    // The micro sign is written as its two UTF-8 bytes, which keeps the test independent of the
    // encoding of the source file.
    QCOMPARE(items("comboBox_3"),
             (QStringList{"unit", "mm", QString::fromUtf8("\xc2\xb5m"), "nm"}));
    QCOMPARE(items("comboBox_4"), (QStringList{"unit", "min", "sec"}));
    QCOMPARE(items("dist_ComboBox"), (QStringList{"less than", "more than", "between"}));
    QCOMPARE(items("velo_ComboBox"), (QStringList{"slower than", "faster than", "between"}));

    QCOMPARE(child<QPushButton>("applyButton")->text(), QString("Apply settings"));
    QCOMPARE(child<QPushButton>("originalDataButton")->text(), QString("Show original data"));
    QCOMPARE(child<QPushButton>("currentDataButton")->text(), QString("Show current data"));
}

void InitialisationTest::applyBuildsListFromControls()
{
    // Applying an untouched form also fixes the default list that the other tests build on.
    QCOMPARE(apply(), Defaults);

    pick("comboBox", 1);
    child<QLineEdit>("fromEdit")->setText("5");
    child<QLineEdit>("toEdit")->setText("10");
    child<QCheckBox>("split_CheckBox")->setChecked(true);
    child<QLineEdit>("split_FromEdit")->setText("3");
    // Neither the "x", the spaces around 0.9 nor the empty time are rejected or tidied: the form
    // passes the texts on as they were typed.
    child<QLineEdit>("split_ToEdit")->setText("x");
    child<QCheckBox>("dist_CheckBox")->setChecked(true);
    child<QRadioButton>("euclid_Radio")->setChecked(true);
    pick("dist_ComboBox", 1);
    child<QLineEdit>("dist_FromEdit")->setText("2.5");
    child<QLineEdit>("dist_ToEdit")->setText("kept though disabled");
    child<QCheckBox>("velo_CheckBox")->setChecked(true);
    pick("velo_ComboBox", 2);
    child<QLineEdit>("velo_FromEdit")->setText("0.1");
    child<QLineEdit>("velo_ToEdit")->setText(" 0.9 ");
    child<QLineEdit>("calibration_Edit")->setText("0.645");
    pick("comboBox_3", 2);
    child<QLineEdit>("time_Edit")->setText("");
    pick("comboBox_4", 1);
    child<QCheckBox>("rotate_CheckBox")->setChecked(true);
    child<QLineEdit>("angleEdit")->setText("-45");

    // Some codes do not equal the item's index. The slice mode is 1 for the first item and 0 for
    // the second, and the comparisons count down, so "less than" is 2, "more than" 1 and "between"
    // 0. The radio buttons give 1 for accum_Radio and 0 for euclid_Radio. The units, at positions
    // 16 and 18, are plain indexes.
    const DatasetSettings expected{"0", "5", "10", "1", "3", "x", "1", "0", "1", "2.5",
                                   "kept though disabled", "1", "0", "0.1", " 0.9 ",
                                   "0.645", "2", "", "1", "1", "-45"};
    QCOMPARE(apply(), expected);
}

void InitialisationTest::userPicksEnableUpperBounds_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("fromEdit");
    QTest::addColumn<QString>("toEdit");
    QTest::addColumn<int>("rangeIndex");   // the item that uses the upper bound
    QTest::addColumn<int>("toIndex");      // the element the upper bound goes to

    QTest::newRow("slices") << "comboBox" << "fromEdit" << "toEdit" << 1 << 2;
    QTest::newRow("distance") << "dist_ComboBox" << "dist_FromEdit" << "dist_ToEdit" << 2 << 10;
    QTest::newRow("velocity") << "velo_ComboBox" << "velo_FromEdit" << "velo_ToEdit" << 2 << 14;
}

void InitialisationTest::userPicksEnableUpperBounds()
{
    QFETCH(QString, combo);
    QFETCH(QString, fromEdit);
    QFETCH(QString, toEdit);
    QFETCH(int, rangeIndex);
    QFETCH(int, toIndex);

    auto *from = child<QLineEdit>(qPrintable(fromEdit));
    auto *to = child<QLineEdit>(qPrintable(toEdit));
    pick(qPrintable(combo), rangeIndex);
    QVERIFY(to->isEnabled());
    to->setText("7");

    // Going back to the first item must lock the upper bound again while the lower one stays open.
    pick(qPrintable(combo), 0);
    QVERIFY(from->isEnabled());
    QVERIFY(!to->isEnabled());
    QCOMPARE(to->text(), QString("7"));   // disabling keeps the text

    // Only the slice count replaces a bound it does not use.
    QCOMPARE(apply().at(toIndex), QString(toIndex == 2 ? "0" : "7"));
}

void InitialisationTest::codeSettingComboDoesNotReact()
{
    // setCurrentIndex() does not emit activated(), the signal for a user's choice. The bounds
    // therefore stay locked and the labels keep their text, which lets the form fill its controls
    // without setting off its own reactions.
    child<QComboBox>("comboBox")->setCurrentIndex(1);
    child<QComboBox>("dist_ComboBox")->setCurrentIndex(2);
    child<QComboBox>("comboBox_3")->setCurrentIndex(1);
    QVERIFY(!child<QLineEdit>("toEdit")->isEnabled());
    QVERIFY(!child<QLineEdit>("dist_ToEdit")->isEnabled());
    QCOMPARE(child<QLabel>("thresholdUnitLB")->text(), QString("[unit]"));
}

void InitialisationTest::unitLabelsFollowUnits()
{
    // The first rebuild shows both units, also when both are "unit".
    pick("comboBox_4", 1);
    // Returning to "unit" does not bring back the first text: the label started as "[unit]" and
    // now reads "[unit/unit]".
    pick("comboBox_4", 0);
    QCOMPARE(child<QLabel>("velocityUnitLB")->text(), QString("[unit/unit]"));

    pick("comboBox_3", 2);
    pick("comboBox_4", 1);
    QCOMPARE(child<QLabel>("thresholdUnitLB")->text(), QString::fromUtf8("[\xc2\xb5m]"));
    QCOMPARE(child<QLabel>("velocityUnitLB")->text(), QString::fromUtf8("[\xc2\xb5m/min]"));

    // Showing a list updates the labels too. Code 1 at position 16 is mm; code 9 at position 18
    // names no time unit and falls to the last one, sec.
    form->showDatasetSettings(with21({{16, "1"}, {18, "9"}}));
    QCOMPARE(child<QLabel>("thresholdUnitLB")->text(), QString("[mm]"));
    QCOMPARE(child<QLabel>("velocityUnitLB")->text(), QString("[mm/sec]"));
}

void InitialisationTest::showEmptyListRestoresDefaults()
{
    // Moves many controls away from their defaults first, including the enabled upper bounds, so
    // that a control the reset forgets would show up in the applied list.
    form->showDatasetSettings(with21({{0, "0"}, {1, "3"}, {2, "9"}, {3, "1"}, {7, "0"},
                                      {8, "0"}, {10, "4"}, {12, "0"}, {19, "1"}}));
    child<QTabWidget>("tabWidget")->setCurrentIndex(2);

    form->showDatasetSettings(DatasetSettings());
    // The reset covers the settings only; the page the user is looking at stays open.
    QCOMPARE(child<QTabWidget>("tabWidget")->currentIndex(), 2);
    QVERIFY(!child<QLineEdit>("toEdit")->isEnabled());
    QVERIFY(!child<QLineEdit>("dist_ToEdit")->isEnabled());
    QVERIFY(!child<QLineEdit>("velo_ToEdit")->isEnabled());
    QVERIFY(child<QLineEdit>("toEdit")->text().isEmpty());
    QVERIFY(child<QRadioButton>("accum_Radio")->isChecked());
    QCOMPARE(apply(), Defaults);
}

void InitialisationTest::showThenApplyGivesListBack_data()
{
    QTest::addColumn<DatasetSettings>("shown");
    QTest::addColumn<DatasetSettings>("applied");

    // Has both comparisons on "between" and the slices on a range, so all upper bounds are in use
    // and the list must come back unchanged.
    const DatasetSettings between{"0", "5", "10", "1", "2", "8", "1", "0", "0", "1.5", "3.5",
                                  "1", "0", "0.2", "0.8", "0.5", "3", "30", "2", "1", "90"};
    QTest::newRow("every range") << between << between;

    // A comparison that is not "between" leaves its upper bound empty.
    DatasetSettings less = between;
    less[8] = "2";
    less[12] = "1";
    DatasetSettings lessApplied = less;
    // The shown list still carries 3.5 and 0.8 as upper bounds. They are dropped when it is shown,
    // unlike a text left in a disabled edit by the user, which is kept.
    lessApplied[10] = "";
    lessApplied[14] = "";
    QTest::newRow("no upper bounds") << less << lessApplied;

    DatasetSettings exact = Defaults;
    exact[1] = "12";
    QTest::newRow("exact slice count") << exact << exact;

    // Codes that name no item show as the last one.
    DatasetSettings odd = Defaults;
    odd[0] = "x";
    odd[7] = "yes";
    odd[8] = "7";
    odd[16] = "9";
    odd[18] = "";
    // The last item's own code comes back, not the unknown one: "from .. to .." and "between" give
    // 0, nm gives 3 and sec gives 2. The "yes" at position 7 is not 1, so it selects euclid_Radio,
    // whose code is 0.
    DatasetSettings oddApplied = odd;
    oddApplied[0] = "0";
    oddApplied[7] = "0";
    oddApplied[8] = "0";
    oddApplied[16] = "3";
    oddApplied[18] = "2";
    QTest::newRow("unknown codes") << odd << oddApplied;
}

void InitialisationTest::showThenApplyGivesListBack()
{
    QFETCH(DatasetSettings, shown);
    QFETCH(DatasetSettings, applied);

    form->showDatasetSettings(shown);
    // The form is new and nothing has been applied yet, so its list is still empty, even though
    // the controls already show other values.
    QCOMPARE(form->getSettings(), DatasetSettings());   // showing changes no list
    QCOMPARE(apply(), applied);
}

void InitialisationTest::showShortListDoesNotCrash()
{
    // Only the first two elements are there: the range mode and a lower bound of 4. The form has
    // to cope with the 19 missing ones and still deliver a full list on Apply.
    form->showDatasetSettings({"0", "4"});
    QCOMPARE(child<QLineEdit>("fromEdit")->text(), QString("4"));
    QCOMPARE(apply().size(), 21);
}

TANDREVO_TEST_MAIN(InitialisationTest)
#include "tst_initialisation.moc"
