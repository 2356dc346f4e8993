#include "dialog_parts.h"

#include "dialogs.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStringList>

namespace kolvash::ui {

namespace {

// The face the dialogs were drawn for first, then its stand-ins, proportional
// Gothic faces with the Japanese character set, best match first.
QString gothicFamily() {
    static const QString chosen = [] {
        const QStringList wanted = {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                                    QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")};
        const QStringList installed = QFontDatabase::families();
        for (const QString& family : wanted) {
            if (installed.contains(family, Qt::CaseInsensitive)) return family;
        }
        return QStringLiteral("IPAPGothic");
    }();
    return chosen;
}

} // namespace

QFont parts::dialogFont() {
    // The application's font, but with the proportional Gothic for the
    // characters it lacks: the usual desktop faces have no Japanese, and the
    // fallback fontconfig picks is often a fixed-pitch face too wide for the
    // labels' boxes.
    QFont font = QGuiApplication::font();
    font.setFamilies({font.family(), gothicFamily()});
    return font;
}

QFont gothicFont(double pointSize, bool bold) {
    QFont font(gothicFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace kolvash::ui

namespace kolvash::ui::parts {

void setUpFrame(QDialog* dialog, const char* name, const QString& caption, QSize client) {
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    dialog->setWindowTitle(caption);
    dialog->setFont(dialogFont());
    // An empty QIcon would fall back to the application's icon; a fully
    // transparent one leaves the title bar without a picture.
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    dialog->setWindowIcon(QIcon(blank));
    dialog->setFixedSize(client);
    dialog->setSizeGripEnabled(false);
    dialog->setModal(true);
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

bool isCancelKey(int key) {
    return key == Qt::Key_Escape;
}

FixedDialog::FixedDialog(QWidget* owner, const char* name, const QString& caption, QSize client)
    : QDialog(owner) {
    setUpFrame(this, name, caption, client);
}

void FixedDialog::keyPressEvent(QKeyEvent* event) {
    if (isCancelKey(event->key())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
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
    label->setGeometry(box);
    return label;
}

QPushButton* addButton(QWidget* parent, const char* name, QRect box, const QString& text,
                       const QFont* font) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFocusPolicy(Qt::StrongFocus);
    if (font != nullptr) button->setFont(*font);
    button->setGeometry(box);
    return button;
}

namespace {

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

QLabel* addPicture(QWidget* parent, const char* name, QPoint at, const QImage& picture) {
    auto* view = new PictureView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->setFocusPolicy(Qt::NoFocus);
    view->setPixmap(QPixmap::fromImage(picture));
    view->setGeometry(QRect(at, picture.size()));
    return view;
}

} // namespace kolvash::ui::parts
