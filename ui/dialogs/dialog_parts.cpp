#include "dialog_parts.h"

#include "dialogs.h"
#include "fonts.h"

#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <cmath>

namespace kolvash::ui {

namespace {

qreal& currentScale() {
    static qreal scale = 1;
    return scale;
}

} // namespace

void setDialogScale(qreal factor) {
    currentScale() = std::isfinite(factor) && factor > 0 ? factor : 1;
}

qreal dialogScale() {
    return currentScale();
}

} // namespace kolvash::ui

namespace kolvash::ui::parts {

namespace {

// What place() keeps with a control (and setUpFrame with the dialog), to lay
// it out again at another scale: its box and text size at 1x; and on the
// dialog the scale it is laid out at.
const char* const kBox = "kolvashBoxAt1x";
const char* const kPoints = "kolvashPointsAt1x";
const char* const kBold = "kolvashBold";
const char* const kLaidOutAt = "kolvashLaidOutAt";

// The game's dialogs have no cancel key: Escape, which would close a Qt
// dialog, is swallowed on its way up from the focused control.
class NoCancelKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

// An empty QIcon would fall back to the application's icon; a fully
// transparent one leaves the title bar without a picture. Made once: a fresh
// pixmap per opening would stay in Qt's pixmap cache under a new key each time.
const QIcon& blankIcon() {
    static QIcon* icon = nullptr;
    if (icon == nullptr) {
        QPixmap blank(16, 16);
        blank.fill(Qt::transparent);
        icon = new QIcon(blank);
        // Released with the application, while the window system is still up.
        qAddPostRoutine([] {
            delete icon;
            icon = nullptr;
        });
    }
    return *icon;
}

// Styles show the focus only once a key has moved it, and Fusion draws a
// focused button like the default one. The window system's convention is a
// frame inside the button that has the focus, from the moment the dialog opens.
class DialogButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPushButton::paintEvent(event);
        if (!hasFocus()) return;
        // A one-pixel line three pixels inside the button at 1x, enlarged
        // with the dialog to whole device pixels.
        const qreal device = devicePixelRatioF();
        const qreal scale = dialogScale() * device;
        const qreal inset = qRound(3 * scale) / device;
        const qreal line = qMax(1, qRound(scale)) / device;
        const QRectF frame = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
        const QColor colour = palette().color(QPalette::Highlight);
        QPainter painter(this);
        painter.fillRect(QRectF(frame.left(), frame.top(), frame.width(), line), colour);
        painter.fillRect(QRectF(frame.left(), frame.bottom() - line, frame.width(), line), colour);
        painter.fillRect(QRectF(frame.left(), frame.top(), line, frame.height()), colour);
        painter.fillRect(QRectF(frame.right() - line, frame.top(), line, frame.height()), colour);
    }
};

// An image view that fills its box with the picture. A picture of the box's
// size in device pixels is copied pixel for pixel; pixel art of a size that
// divides the box becomes blocks of device pixels (nearest neighbour), never a
// blur; any other size is scaled smoothly.
class PictureView : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        const QPixmap picture = pixmap();
        const QSize device = (QSizeF(size()) * devicePixelRatioF()).toSize();
        const bool blocks = !picture.isNull() && device.width() % picture.width() == 0 &&
                            device.height() % picture.height() == 0;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, !blocks);
        painter.drawPixmap(rect(), picture);
    }
};

// The number box's text keeps its distance from the frame as at 1x, enlarged.
void scaleTextMargins(QLineEdit* box) {
    // Qt keeps two pixels between the frame and the text, inside the style's frame.
    const int inner = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) + 2;
    const int extra = scaled(QRect(0, 0, inner, inner)).width() - inner;
    box->setTextMargins(extra, extra, extra, extra);
}

void layOut(QWidget* control) {
    const QVariant box = control->property(kBox);
    if (!box.isValid()) return;
    const double points = control->property(kPoints).toDouble();
    if (points > 0) control->setFont(scaledFont({points, control->property(kBold).toBool()}));
    control->setGeometry(scaled(box.toRect()));
    if (auto* numberBox = qobject_cast<QLineEdit*>(control)) scaleTextMargins(numberBox);
}

} // namespace

void setUpFrame(QDialog* dialog, const char* name, const QString& caption, QSize client) {
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    dialog->setWindowTitle(caption);
    dialog->setProperty(kBox, QRect(QPoint(), client));
    dialog->setWindowIcon(blankIcon());
    layOutAgain(dialog);
    dialog->setSizeGripEnabled(false);
    dialog->setModal(true);
    dialog->installEventFilter(new NoCancelKey(dialog));
}

QRect scaled(QRect box) {
    const qreal f = dialogScale();
    const QPoint topLeft(qRound(box.x() * f), qRound(box.y() * f));
    const QPoint end(qRound((box.x() + box.width()) * f), qRound((box.y() + box.height()) * f));
    return {topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())};
}

QFont scaledFont(TextSize size) {
    return gothicFont(size.points, size.bold, dialogScale());
}

void place(QWidget* control, QRect box, TextSize size) {
    control->setProperty(kBox, box);
    control->setProperty(kPoints, size.points);
    control->setProperty(kBold, size.bold);
    layOut(control);
}

bool layOutAgain(QDialog* dialog) {
    const QVariant laidOutAt = dialog->property(kLaidOutAt);
    if (laidOutAt.isValid() && laidOutAt.toReal() == dialogScale()) return false;
    dialog->setProperty(kLaidOutAt, dialogScale());
    dialog->setFont(scaledFont({9, false}));
    dialog->setFixedSize(scaled(dialog->property(kBox).toRect()).size());
    for (QWidget* control : dialog->findChildren<QWidget*>()) layOut(control);
    return true;
}

void centreOver(QDialog* dialog, const QWidget* owner) {
    if (owner == nullptr) return;
    const QWidget* window = owner->window();
    const QRect ownerOuter = window->frameGeometry();
    const QRect ownerInner = window->geometry();
    // The dialog is not mapped yet, so its frame is not known; a frame like the
    // owner's (same title bar and borders) is the best guess.
    const QSize border(ownerOuter.width() - ownerInner.width(),
                       ownerOuter.height() - ownerInner.height());
    const QSize outer = dialog->size() + border;
    QPoint topLeft(ownerOuter.x() + (ownerOuter.width() - outer.width()) / 2,
                   ownerOuter.y() + (ownerOuter.height() - outer.height()) / 2);
    if (const QScreen* screen = window->screen()) {
        const QRect area = screen->availableGeometry();
        topLeft.setX(
            qBound(area.left(), topLeft.x(), qMax(area.left(), area.right() + 1 - outer.width())));
        topLeft.setY(
            qBound(area.top(), topLeft.y(), qMax(area.top(), area.bottom() + 1 - outer.height())));
    }
    dialog->move(topLeft);
}

QLabel* addLabel(QWidget* parent, const char* name, QRect box, const QString& text, TextSize size) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(false);
    label->setFocusPolicy(Qt::NoFocus);
    label->setText(text);
    label->setAccessibleName(spoken(text));
    place(label, box, size);
    return label;
}

QPushButton* addButton(QWidget* parent, const char* name, QRect box, const QString& text,
                       TextSize size) {
    auto* button = new DialogButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAccessibleName(spoken(text));
    place(button, box, size);
    return button;
}

QLabel* addPicture(QWidget* parent, const char* name, QRect box, const QImage& picture,
                   const QString& spokenName) {
    auto* view = new PictureView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->setFocusPolicy(Qt::NoFocus);
    view->setPixmap(QPixmap::fromImage(picture));
    view->setAccessibleName(spokenName);
    place(view, box);
    return view;
}

QString spoken(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "&&" stands for one ampersand; a single one marks the access key.
        if (text[i] == QLatin1Char('&') && ++i == text.size()) break;
        plain += text[i];
    }
    return plain.simplified();
}

} // namespace kolvash::ui::parts
