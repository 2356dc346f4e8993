// What the rendering tests share: the screen settings they compare, each run
// in a child process of the test, and the ink of rendered text.
//
// The DPI and the scale factor are fixed when an application starts, so a
// test runs itself again in every setting, with the arguments that make it
// measure and print what it sees; the parent compares. QT_FONT_DPI on the
// offscreen platform stands for the desktop's Xft.dpi: Qt derives the scale
// factor and the logical DPI from either alike (Xft.dpi 120 gives factor 1 at
// 120 dpi, 144 gives factor 2 at 72 dpi once the factor is rounded as the game
// rounds it). The Xft.dpi settings set the resource itself, on a virtual X
// server, as X11 desktops do.
#pragma once

#include <QImage>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

namespace kolvash::ui::testing {

struct ScreenSetting {
    const char* name;     // "144 dpi", "scale 1.5", "Xft.dpi 144"
    const char* variable; // QT_FONT_DPI or QT_SCALE_FACTOR; "Xft.dpi" for the X resource
    const char* value;
};

// 96, 120, 144, 168 and 192 dpi (100 % to 200 %) as QT_FONT_DPI and as
// Xft.dpi; the scale factors 1.25, 1.5, 1.75 and 2.
const QList<ScreenSetting>& screenSettings();

// The setting every other is compared with.
inline const QString kReferenceSetting = QStringLiteral("96 dpi");

// Xvfb, started on a display number it picks itself (-displayfd), for the
// Xft.dpi settings; stopped with the object.
class VirtualXServer {
public:
    VirtualXServer() = default;
    VirtualXServer(const VirtualXServer&) = delete;
    VirtualXServer& operator=(const VirtualXServer&) = delete;
    ~VirtualXServer();

    // Empty once it runs; else why not (Xvfb or xprop missing, no display).
    QString start();
    QString display() const { return display_; }
    // Sets the Xft.dpi resource on the root window, as a desktop does.
    bool setXftDpi(const QString& dpi);

private:
    QProcess server_;
    QString display_;
};

// This test program run again in every screen setting, with the arguments
// that make it measure and print.
class RunsInEverySetting {
public:
    // Empty when every setting ran (or was skipped); else the first failure,
    // with the child's standard error.
    QString run(const QStringList& arguments);
    // What the child printed in `setting`, line by line.
    QStringList lines(const QString& setting) const { return lines_.value(setting); }
    // Why `setting` could not be made (no X server); empty when it ran.
    QString skipped(const QString& setting) const { return skipped_.value(setting); }

private:
    VirtualXServer xServer_;
    QMap<QString, QStringList> lines_;
    QMap<QString, QString> skipped_;
};

// Test rows "setting: name" for every setting, with or without the 96-dpi
// setting, and every name; the columns "setting" and `nameColumn`.
void addSettingRows(const char* nameColumn, const QStringList& names, bool withReference);

// Dark text on a light ground: the frames, gradients and focus marks of the
// style stay lighter (the highlight colours keep a bright blue channel).
bool isInk(QRgb colour);

// The ink pixels of `image` inside `area` (device pixels).
QList<QPoint> inkPixels(const QImage& image, QRect area, bool (*ink)(QRgb) = isInk);

// The rectangle round `ink`, from `origin`, in pixels of the layout (device
// pixels divided by `scale`); empty when there is no ink.
QRectF boundsOf(const QList<QPoint>& ink, QPoint origin, double scale);

// "(left, top)-(right, bottom)" to a tenth of a pixel, for failure messages.
QString describe(const QRectF& r);

// Empty when every edge of `seen` lies within `tolerance` pixels of the layout
// of the same edge at 96 dpi; else which edge moved, and both rectangles.
// Glyphs hinted at another size may differ by a device pixel or two; a text a
// quarter smaller or larger, or moved by a margin, is off by far more.
QString movedEdges(const QRectF& at96, const QRectF& seen, double tolerance = 2.0);

} // namespace kolvash::ui::testing
