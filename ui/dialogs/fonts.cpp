#include "fonts.h"

#include "dialog_texts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QtMath>
#include <cstdio>

namespace kolvash::ui {

namespace {

// The Japanese characters of the menu's captions, next to the dialogs' texts.
const char16_t kMenuCharacters[] =
    u"ゲーム新しい選択最初に戻す一手ヒントを表示消正解例の終了バージョン情報";

// True when `family` draws every visible character of the game's texts.
bool drawsEveryText(const QString& family) {
    const QFontMetrics metrics{QFont(family)};
    const QString texts = texts::all().join(QString()) + QString::fromUtf16(kMenuCharacters);
    for (const char32_t c : texts.toUcs4()) {
        if (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control) continue;
        if (!metrics.inFontUcs4(c)) return false;
    }
    return true;
}

QString findGothicFamily() {
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : gothicFamilies()) {
        if (installed.contains(family, Qt::CaseInsensitive) && drawsEveryText(family))
            return family;
    }
    // A Japanese face of another name: better than empty boxes.
    for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese)) {
        if (!QFontDatabase::isFixedPitch(family) && drawsEveryText(family)) return family;
    }
    return {};
}

// The face the game's texts are set in. When nothing draws them, the name of
// the usual stand-in is kept, so fontconfig still picks whatever it can.
QString gothicFamily() {
    const QString installed = installedGothicFamily();
    return installed.isEmpty() ? QStringLiteral("IPAPGothic") : installed;
}

} // namespace

const QStringList& gothicFamilies() {
    static const QStringList families = {
        QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
        QStringLiteral("IPAPGothic"),      QStringLiteral("IPA Pゴシック"),
        QStringLiteral("IPAexGothic"),     QStringLiteral("VL PGothic"),
        QStringLiteral("Noto Sans CJK JP")};
    return families;
}

QString installedGothicFamily() {
    // The installed fonts do not change while the game runs.
    static const QString family = findGothicFamily();
    return family;
}

QFont gothicFont(double pointsAt96Dpi, bool bold, double scale) {
    QFont font(gothicFamily());
    font.setStyleHint(QFont::SansSerif);
    // Enlarged sizes between whole pixels are rounded down: a text that grew
    // faster than its box would break its lines elsewhere than at 1.
    const int pixels = qRound(pointsAt96Dpi * 96.0 / 72.0);
    font.setPixelSize(qFloor(pixels * scale + 1e-9));
    font.setBold(bold);
    return font;
}

QFont menuFont() {
    return gothicFont(9, false);
}

void useWholeScaleFactors() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
}

void useGameFonts() {
    // Menus are windows of their own, which do not inherit the menu bar's
    // font: both take it from the application's font for their class.
    QApplication::setFont(menuFont(), "QMenuBar");
    QApplication::setFont(menuFont(), "QMenu");
    if (installedGothicFamily().isEmpty()) {
        std::fputs("kolvash: no Japanese font found, the menu and dialogs show empty boxes;"
                   " install the package fonts-ipafont-gothic\n",
                   stderr);
    }
}

} // namespace kolvash::ui
