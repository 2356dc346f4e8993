#include "dialog_parts.h"

#include "fonts.h"

#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace kolvash::ui::parts {

namespace {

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
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Highlight));
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
};

// An image view that keeps pixel art crisp on scaled screens: each picture
// pixel becomes a block of device pixels (nearest neighbour), never a blur.
class PictureView : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const QPixmap picture = pixmap();
        painter.drawPixmap(QRect(QPoint(0, 0), picture.size()), picture);
    }
};

} // namespace

void setUpFrame(QDialog* dialog, const char* name, const QString& caption, QSize client) {
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    dialog->setWindowTitle(caption);
    dialog->setFont(gothicFont(9, false));
    dialog->setWindowIcon(blankIcon());
    dialog->setFixedSize(client);
    dialog->setSizeGripEnabled(false);
    dialog->setModal(true);
    dialog->installEventFilter(new NoCancelKey(dialog));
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

QLabel* addLabel(QWidget* parent, const char* name, QRect box, const QString& text,
                 const QFont* font) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(false);
    label->setFocusPolicy(Qt::NoFocus);
    if (font != nullptr) label->setFont(*font);
    label->setText(text);
    label->setAccessibleName(spoken(text));
    label->setGeometry(box);
    return label;
}

QPushButton* addButton(QWidget* parent, const char* name, QRect box, const QString& text,
                       const QFont* font) {
    auto* button = new DialogButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAccessibleName(spoken(text));
    if (font != nullptr) button->setFont(*font);
    button->setGeometry(box);
    return button;
}

QLabel* addPicture(QWidget* parent, const char* name, QPoint at, const QImage& picture,
                   const QString& spokenName) {
    auto* view = new PictureView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->setFocusPolicy(Qt::NoFocus);
    view->setPixmap(QPixmap::fromImage(picture));
    view->setAccessibleName(spokenName);
    view->setGeometry(QRect(at, picture.size()));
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
