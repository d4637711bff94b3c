#ifndef CINFODLG_H
#define CINFODLG_H

#include "datasets/datasetsettings.h"
#include "statistics/measuredvalues.h"
#include "workspace/cworkspacewidget.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>

class LeastSize;
class Ui_infomationDlg;

// The measured values of one dataset in a workspace window. It is filled
// once before it is shown and holds copies only; "Save values" writes what
// it shows to a text file.
class CInfoDlg : public QDialog, public CWorkspaceWidget
{
    Q_OBJECT

public:
    explicit CInfoDlg(QWidget *parent);
    ~CInfoDlg() override;

    int widgetKind() override;
    // Its least size: the laid-out rows and table would ask for more than
    // the largest size allows, and the workspace frame sizes itself by it.
    QSize sizeHint() const override;

    void showSettings(const DatasetSettings &settings, const QString &lengthUnit,
                      const QString &timeUnit);
    // Uses the units that showSettings stored, so it comes after it.
    void computeValues(const QList<double> &points, const QList<int> &trackLengths,
                       int trackCount, double timeInterval);

signals:
    void dialogClosed();

public slots:
    void saveClicked();
    // Escape closes the workspace window instead of only hiding the dialog.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<Ui_infomationDlg> ui;
    LeastSize *leastSize;

    DatasetSettings settings;
    QString lengthUnit;
    QString timeUnit;
    // fmiX to rayleighPValue and trackCount, as computeValues found them.
    MeasuredValues values;
};

#endif // CINFODLG_H
