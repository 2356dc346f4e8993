/*
 * Runs the test program once per screen setting as a child process, and turns rendered images into
 * rectangles that can be compared. A run goes through the settings table in order: each child gets
 * an environment built for its setting, and its output is filed under the setting's name for the
 * test rows to look up. The Xft.dpi settings share one X server, so their children run strictly
 * one after another. The image helpers work in sequence: dark pixels are collected, bounded in
 * layout pixels, and their edges compared.
 */
#include "rendering_support.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>
#include <tuple>

namespace kolvash::ui::testing {

namespace {

// Both the mark in the settings table that selects the X server path and the resource name written
// to the server.
const QString kXftDpi = QStringLiteral("Xft.dpi");

QProcessEnvironment environmentFor(const ScreenSetting& setting, const QString& display) {
    // A copy, so the removals below reach the child only.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The desktop's theme and style would give the X server's settings
    // another look than the offscreen ones they are compared with.
    for (const char* variable :
         {"QT_FONT_DPI", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_QPA_PLATFORMTHEME",
          "QT_STYLE_OVERRIDE", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION"})
        environment.remove(QString::fromLatin1(variable));
    if (setting.variable == kXftDpi) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), display);
    } else {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Inserted after the removals, since the variable of the setting is itself among those
        // removed.
        environment.insert(QString::fromLatin1(setting.variable),
                           QString::fromLatin1(setting.value));
    }
    return environment;
}

} // namespace

const QList<ScreenSetting>& screenSettings() {
    // The names are keys of the result maps and must stay unique; one must equal
    // kReferenceSetting.
    static const QList<ScreenSetting> settings = {
        {"96 dpi", "QT_FONT_DPI", "96"},         {"120 dpi", "QT_FONT_DPI", "120"},
        {"144 dpi", "QT_FONT_DPI", "144"},       {"168 dpi", "QT_FONT_DPI", "168"},
        {"192 dpi", "QT_FONT_DPI", "192"},       {"scale 1.25", "QT_SCALE_FACTOR", "1.25"},
        {"scale 1.5", "QT_SCALE_FACTOR", "1.5"}, {"scale 1.75", "QT_SCALE_FACTOR", "1.75"},
        {"scale 2", "QT_SCALE_FACTOR", "2"},     {"Xft.dpi 96", "Xft.dpi", "96"},
        {"Xft.dpi 120", "Xft.dpi", "120"},       {"Xft.dpi 144", "Xft.dpi", "144"},
        {"Xft.dpi 168", "Xft.dpi", "168"},       {"Xft.dpi 192", "Xft.dpi", "192"},
    };
    return settings;
}

VirtualXServer::~VirtualXServer() {
    if (server_.state() == QProcess::NotRunning) return;
    server_.terminate();
    // Five seconds to end by itself, then it is killed; the last wait collects the killed process.
    if (!server_.waitForFinished(5000)) server_.kill();
    server_.waitForFinished(5000);
}

QString VirtualXServer::start() {
    for (const char* tool : {"Xvfb", "xprop"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QString::fromLatin1(tool) + " is not installed (xvfb, x11-utils)";
    // Without -noreset the server would forget the resource as soon as
    // xprop, its only client then, disconnects.
    server_.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1280x1024x24",
                                           "-nolisten", "tcp", "-noreset"});
    const QDeadlineTimer deadline(10000);
    // Ends on a full line, after ten seconds, or when the server exits early; the last two
    // normally leave no number to read. The line "99" gives the display ":99".
    while (!server_.canReadLine() && !deadline.hasExpired() &&
           server_.state() != QProcess::NotRunning)
        server_.waitForReadyRead(100);
    const QString number = QString::fromLatin1(server_.readLine()).trimmed();
    if (number.isEmpty()) return QStringLiteral("Xvfb did not start");
    display_ = ':' + number;
    return {};
}

bool VirtualXServer::setXftDpi(const QString& dpi) {
    // For 144 the property holds "Xft.dpi:", a tab, "144" and a newline. -set replaces the whole
    // property, so nothing of the previous setting remains.
    const QString resources = kXftDpi + ":\t" + dpi + '\n';
    return QProcess::execute(QStringLiteral("xprop"),
                             {"-display", display_, "-root", "-format", "RESOURCE_MANAGER", "8s",
                              "-set", "RESOURCE_MANAGER", resources}) == 0;
}

QString RunsInEverySetting::run(const QStringList& arguments) {
    const QString noServer = xServer_.start();
    for (const ScreenSetting& setting : screenSettings()) {
        if (setting.variable == kXftDpi) {
            // Without a server only the Xft.dpi settings are skipped; the others still run.
            if (!noServer.isEmpty()) {
                skipped_[setting.name] = noServer;
                continue;
            }
            // Must come before the child starts, because it takes its DPI at startup.
            if (!xServer_.setXftDpi(QString::fromLatin1(setting.value)))
                return QString(setting.name) + ": xprop could not set Xft.dpi";
        }
        QProcess child;
        child.setProcessEnvironment(environmentFor(setting, xServer_.display()));
        child.start(QCoreApplication::applicationFilePath(), arguments);
        // False too when the child could not be started or is still running after 15 seconds. The
        // first failure ends the run, so later settings have neither lines nor a reason for
        // skipping.
        if (!child.waitForFinished(15000) || child.exitStatus() != QProcess::NormalExit ||
            child.exitCode() != 0)
            return QString(setting.name) + ": " +
                   QString::fromLocal8Bit(child.readAllStandardError());
        // Output ending in a newline gives an empty last entry: "a\nb\n" becomes "a", "b" and "".
        lines_[setting.name] = QString::fromLocal8Bit(child.readAllStandardOutput()).split('\n');
    }
    return {};
}

void addSettingRows(const char* nameColumn, const QStringList& names, bool withReference) {
    // Columns are declared before any row, in the order the row values are streamed.
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>(nameColumn);
    for (const ScreenSetting& setting : screenSettings()) {
        if (!withReference && QString(setting.name) == kReferenceSetting) continue;
        for (const QString& name : names)
            QTest::addRow("%s: %s", setting.name, qPrintable(name))
                << QString(setting.name) << name;
    }
}

bool isInk(QRgb colour) {
    // The brightest channel decides: (95, 95, 95) is ink, (0, 0, 96) is not.
    return qMax(qMax(qRed(colour), qGreen(colour)), qBlue(colour)) < 96;
}

QList<QPoint> inkPixels(const QImage& image, QRect area, bool (*ink)(QRgb)) {
    QList<QPoint> found;
    // Clipped so that no pixel outside the image is asked for; an area wholly outside gives an
    // empty list.
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (ink(image.pixel(x, y))) found << QPoint(x, y);
    return found;
}

QRectF boundsOf(const QList<QPoint>& ink, QPoint origin, double scale) {
    if (ink.isEmpty()) return {};
    QRect device(ink.first(), QSize(1, 1));
    // Each pixel counts as a 1 by 1 square, so the far edges include the last pixel. Ink at (10,
    // 20) and (13, 24) with origin (4, 8) and scale 2 is 4 by 5 device pixels at (6, 12), returned
    // as 2 by 2.5 at (3, 6).
    for (const QPoint& p : ink) device |= QRect(p, QSize(1, 1));
    device.translate(-origin);
    return {device.x() / scale, device.y() / scale, device.width() / scale,
            device.height() / scale};
}

QString describe(const QRectF& r) {
    return QStringLiteral("(%1, %2)-(%3, %4)")
        .arg(r.left(), 0, 'f', 1)
        .arg(r.top(), 0, 'f', 1)
        .arg(r.right(), 0, 'f', 1)
        .arg(r.bottom(), 0, 'f', 1);
}

QString movedEdges(const QRectF& at96, const QRectF& seen, double tolerance) {
    // Edges are tried in this order and only the first one off is named. A difference of exactly
    // the tolerance still passes.
    for (auto [edge, reference, here] : {std::tuple{"left", at96.left(), seen.left()},
                                         {"top", at96.top(), seen.top()},
                                         {"right", at96.right(), seen.right()},
                                         {"bottom", at96.bottom(), seen.bottom()}})
        if (qAbs(here - reference) > tolerance)
            return QString(edge) + " edge: at 96 dpi " + describe(at96) + ", here " +
                   describe(seen);
    return {};
}

} // namespace kolvash::ui::testing
