#ifndef SETTINGSSTORE_H
#define SETTINGSSTORE_H

#include "app/plotsettings.h"

#include <QString>

class QSettings;

// The stored forms of the persisted preferences. Everything but the window
// geometry is kept as text.
namespace SettingsStore {

QString organizationName();
QString applicationName();

QString flagText(bool on);
bool flagFromText(const QString &text);
QString colorText(const QColor &color);
QColor colorFromText(const QString &text);
QString gridIntervalText(double interval);

PlotSettings readPlotSettings(QSettings &store);
void writePlotSettings(QSettings &store, const PlotSettings &settings);

} // namespace SettingsStore

#endif // SETTINGSSTORE_H
