/*
 * Keeps the board's size and looks in an INI file through QSettings, opened afresh for each read
 * or write, so the functions share nothing but that file.
 */
#include "view_settings.h"

#include <QSettings>
#include <algorithm>

namespace kolvash::ui {

namespace {

// $XDG_CONFIG_HOME/kolvash/kolvash.ini, beside the loss warning.
QSettings settingsFile() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("kolvash"),
                     QStringLiteral("kolvash"));
}

const QString kZoomKey = QStringLiteral("boardSize");
const QString kHighContrastKey = QStringLiteral("highContrast");
const QString kShapeCuesKey = QStringLiteral("marksWithoutColour");

void remember(const QString& key, const QVariant& value) {
    QSettings s = settingsFile();
    s.setValue(key, value);
}

} // namespace

// Not a number counts as below every step.
qreal zoomStepAtOrBelow(qreal factor) {
    // Negated so that NaN is caught here; `factor < front` would let it through to come out as 4.
    if (!(factor >= kZoomSteps.front())) return kZoomSteps.front();
    // The step before the first larger one: 2.7 finds 3 and gives 2.5, while 9 finds the end and
    // gives 4.
    return *(std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), factor) - 1);
}

qreal rememberedZoom() {
    bool ok = false;
    const qreal factor = settingsFile().value(kZoomKey, 1).toDouble(&ok);
    // Stepped on reading because rememberZoom stores any factor unchecked.
    return ok ? zoomStepAtOrBelow(factor) : 1;
}

void rememberZoom(qreal factor) {
    remember(kZoomKey, factor);
}

std::optional<bool> rememberedHighContrast() {
    const QVariant value = settingsFile().value(kHighContrastKey);
    // Without this an absent key would read as false, a choice the player never made.
    if (!value.isValid()) return std::nullopt;
    return value.toBool();
}

void rememberHighContrast(bool on) {
    remember(kHighContrastKey, on);
}

bool rememberedShapeCues() {
    return settingsFile().value(kShapeCuesKey, false).toBool();
}

void rememberShapeCues(bool on) {
    remember(kShapeCuesKey, on);
}

} // namespace kolvash::ui
