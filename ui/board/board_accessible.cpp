#include "board_accessible.h"

#include "board_keyboard.h"
#include "board_view.h"

#include <QAccessibleWidget>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#else
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QtGui/private/qspiaccessiblebridge_p.h>
#endif
#include <QKeyEvent>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace kolvash::ui {

namespace {

constexpr qint64 kNewsLostWithinMs = 1000;
constexpr int kVerdictWaitMs = 300;

// Whether nothing but the solver's verdict changed: no move, no pick.
bool onlyVerdict(const Moment& was, const Moment& now) {
    return now.gameNumber == was.gameNumber && now.tilesLeft == was.tilesLeft &&
           now.selected == was.selected && now.peeked == was.peeked;
}

// Where tile p is drawn on the board, at the board's present size: what a
// magnifier following the focus shows is the drawn tile.
QRect drawnTile(const QWidget* board, int p) {
    return static_cast<const BoardView*>(board)->tileRect(p);
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Qt's AT-SPI bridge tells of the focused state only as the focus moves, the
// loss before the gain, and passes no other change of it on: a loss alone is
// sent on the bridge's own connection, as the object's own signal. The bridge
// serves the X11 and Wayland platforms only.
void sendFocusLoss(QAccessibleInterface* iface) {
    const QString platform = QGuiApplication::platformName();
    if (!iface ||
        (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland"))))
        return;
    QSpiAccessibleBridge* bridge = QSpiAccessibleBridge::instance();
    if (!bridge) return;
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(iface)),
        QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    signal.setArguments(
        {QStringLiteral("focused"), 0, 0, QVariant::fromValue(QDBusVariant(0)), QVariantMap()});
    bridge->dBusConnection().send(signal);
}
#endif

// What the objects the board makes share: they live as long as its
// accessibility, lie in its window, have no children and take no text.
class BoardPart : public QAccessibleInterface {
public:
    explicit BoardPart(BoardAccessibility* owner) : owner_(owner) {}

    bool isValid() const override { return !owner_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return owner_ ? owner_->board()->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    // Where tile p lies on the screen.
    QRect tileOnScreen(int p) const {
        if (!owner_ || p == kNoTile) return {};
        const QRect local = drawnTile(owner_->board(), p);
        return {owner_->board()->mapToGlobal(local.topLeft()), local.size()};
    }

    QPointer<BoardAccessibility> owner_;
};

class TileInterface : public BoardPart {
public:
    TileInterface(BoardAccessibility* owner, int p) : BoardPart(owner), p_(p) {}

    int position() const { return p_; }

    QAccessibleInterface* parent() const override {
        return owner_ ? QAccessible::queryAccessibleInterface(owner_->board()) : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if (!owner_) return {};
        if (t == QAccessible::Name) return tileName(owner_->game().board().kind[p_]);
        if (t == QAccessible::Description) return owner_->tileText(p_);
        return {};
    }
    QRect rect() const override { return tileOnScreen(p_); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        return owner_ ? owner_->tileState(p_) : QAccessible::State();
    }

private:
    int p_;
};

// A news label, a paragraph to assistive technology: named with the news
// and the cursor's tile. The labels are the board list's last children,
// after the tiles: a screen reader names the list again whenever
// the focus comes into it from outside, so the news stays inside it. (With the labels outside, Orca
// 43 said "盤面. List with 134 items." at every return to a tile.)
class NewsInterface : public BoardPart {
public:
    NewsInterface(BoardAccessibility* owner, int slot) : BoardPart(owner), slot_(slot) {}

    int slot() const { return slot_; }
    QAccessibleInterface* parent() const override {
        return owner_ ? QAccessible::queryAccessibleInterface(owner_->board()) : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if (!owner_ || t != QAccessible::Name) return {};
        return owner_->newsText(slot_);
    }
    // Where the cursor's tile lies, so that a screen reader's view follows.
    // Each label lies a pixel further inside it than the last: Orca takes two
    // objects of one role, name and place for one, and would not say the
    // same news twice in a row (K pressed again).
    QRect rect() const override {
        const QRect tile = tileOnScreen(owner_ ? owner_->cursor() : kNoTile);
        return tile.isEmpty() ? tile : tile.adjusted(slot_, slot_, -slot_, -slot_);
    }
    // A paragraph: Orca 43 names no role after a paragraph's text, where it
    // says "label" after a label's. Not focusable, as Orca says "read only"
    // of a focusable paragraph that cannot be edited; it still presents
    // its focus.
    QAccessible::Role role() const override { return QAccessible::Paragraph; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focused = owner_ && owner_->newsFocused(slot_);
        return state;
    }

private:
    int slot_;
};

class BoardInterface : public QAccessibleWidget {
public:
    BoardInterface(QWidget* board, BoardAccessibility* owner)
        : QAccessibleWidget(board, QAccessible::List), owner_(owner) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QStringLiteral("盤面");
        if (t == QAccessible::Description) return owner_ ? owner_->boardDescription() : QString();
        return QAccessibleWidget::text(t);
    }
    // The shown tiles in position order, then the news labels.
    int childCount() const override {
        return owner_ ? owner_->tileCount() + BoardAccessibility::kNewsLabels : 0;
    }
    QAccessibleInterface* child(int index) const override {
        if (!owner_) return nullptr;
        const int slot = index - owner_->tileCount();
        if (slot >= 0) return slot < BoardAccessibility::kNewsLabels ? owner_->news(slot) : nullptr;
        const int p = owner_->positionAt(index);
        return p == kNoTile ? nullptr : owner_->tile(p);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!owner_) return -1;
        if (const auto* news = dynamic_cast<const NewsInterface*>(child))
            return owner_->tileCount() + news->slot();
        const auto* tile = dynamic_cast<const TileInterface*>(child);
        return tile ? owner_->indexOf(tile->position()) : -1;
    }
    // The topmost shown tile at a point on the screen; the news labels after
    // the tiles lie nowhere of their own.
    QAccessibleInterface* childAt(int x, int y) const override {
        if (!owner_) return nullptr;
        const QPoint point = widget()->mapFromGlobal(QPoint(x, y));
        for (int index = owner_->tileCount() - 1; index >= 0; --index) {
            const int p = owner_->positionAt(index);
            if (drawnTile(widget(), p).contains(point)) return owner_->tile(p);
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const int p = owner_ ? owner_->cursor() : kNoTile;
        if (p != kNoTile && widget()->hasFocus()) return owner_->tile(p);
        return QAccessibleWidget::focusChild();
    }

private:
    QPointer<BoardAccessibility> owner_;
};

QAccessibleInterface* boardFactory(const QString& key, QObject* object) {
    // Asked once per class up the object's hierarchy: answer the first time.
    if (!object || !object->isWidgetType() ||
        key != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto* owner = object->findChild<BoardAccessibility*>(QString(), Qt::FindDirectChildrenOnly);
    return owner ? new BoardInterface(static_cast<QWidget*>(object), owner) : nullptr;
}

} // namespace

void installBoardAccessibility() {
    static bool installed = false;
    if (installed) return;
    QAccessible::installFactory(boardFactory);
    installed = true;
}

BoardAccessibility::BoardAccessibility(const Game& game, const BoardKeyboard& keyboard,
                                       QWidget* board)
    : QObject(board), game_(game), keyboard_(keyboard), board_(board) {
    installBoardAccessibility();
    shown_ = shownTiles(game_);
    tilesLeft_ = game_.remaining();
    description_ = describeBoard(boardFacts(game_));
    moment_ = momentOf(game_);
    board_->installEventFilter(this);
    connect(&keyboard_, &BoardKeyboard::pressIgnored, this, &BoardAccessibility::pressIgnored);
    verdictWait_.setSingleShot(true);
    connect(&verdictWait_, &QTimer::timeout, this, [this] { tellHeld(false); });
}

bool BoardAccessibility::eventFilter(QObject* watched, QEvent* event) {
    if (watched == board_ && event->type() == QEvent::KeyPress && QAccessible::isActive() &&
        sayKey(*static_cast<const QKeyEvent*>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}

// What a telling key says; empty when the key is none of them. With Ctrl
// only the menu's keys whose entries are disabled come here.
QString BoardAccessibility::sayKeyWords(int key, Qt::KeyboardModifiers modifiers) const {
    const int p = cursor();
    const bool onTile = p != kNoTile && game_.board().present[p];
    if (modifiers == Qt::ControlModifier && key == Qt::Key_Y)
        return commandRefusal(game_, MenuItem::redo);
    if (modifiers == Qt::ControlModifier && key == Qt::Key_B)
        return commandRefusal(game_, MenuItem::backToClearable);
    if (key == Qt::Key_K && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        if (!onTile) return refusalOf(game_, Refusal::noTile, p);
        return modifiers == Qt::NoModifier ? otherTilesOfKind(game_, p)
                                           : otherTilesInFull(game_, p);
    }
    if (modifiers != Qt::NoModifier) return {};
    if (key == Qt::Key_S) return stateOf(game_, momentOf(game_));
    if (key == Qt::Key_F2) return commandRefusal(game_, MenuItem::undo);
    if (key == Qt::Key_F3) return commandRefusal(game_, MenuItem::hints);
    return {};
}

// True when the key is one of the board's telling keys, taken here.
bool BoardAccessibility::sayKey(const QKeyEvent& key) {
    const QString words = sayKeyWords(key.key(), key.modifiers() & ~Qt::KeypadModifier);
    if (words.isEmpty()) return false;
    // The say key's state ends with the cursor's tile; the others name it.
    const int p = key.key() == Qt::Key_S ? kNoTile : cursor();
    if (!key.isAutoRepeat()) answer({words, p});
    return true;
}

BoardAccessibility::~BoardAccessibility() {
    for (QAccessible::Id id : ids_)
        if (id != 0) QAccessible::deleteAccessibleInterface(id);
    for (QAccessible::Id id : newsIds_)
        if (id != 0) QAccessible::deleteAccessibleInterface(id);
}

int BoardAccessibility::tileCount() const {
    int count = 0;
    for (bool shown : shown_) count += shown ? 1 : 0;
    return count;
}

int BoardAccessibility::positionAt(int index) const {
    for (int p = 0; p < kTiles; ++p)
        if (shown_[p] && index-- == 0) return p;
    return kNoTile;
}

int BoardAccessibility::indexOf(int p) const {
    if (p < 0 || p >= kTiles || !shown_[p]) return -1;
    int index = 0;
    for (int q = 0; q < p; ++q) index += shown_[q] ? 1 : 0;
    return index;
}

QAccessibleInterface* BoardAccessibility::tile(int p) {
    if (ids_[p] == 0)
        ids_[p] = QAccessible::registerAccessibleInterface(new TileInterface(this, p));
    return QAccessible::accessibleInterface(ids_[p]);
}

int BoardAccessibility::cursor() const {
    const int p = keyboard_.cursor();
    return p != kNoTile && shown_[p] ? p : kNoTile;
}

QAccessibleInterface* BoardAccessibility::news(int slot) {
    if (newsIds_[slot] == 0)
        newsIds_[slot] = QAccessible::registerAccessibleInterface(new NewsInterface(this, slot));
    return QAccessible::accessibleInterface(newsIds_[slot]);
}

bool BoardAccessibility::newsFocused(int slot) const {
    return newsSlot_ == slot && board_->hasFocus();
}

// A tile says what the key that brought the cursor did not tell already; a
// tile the clearing key brought the cursor to says so first.
QString BoardAccessibility::tileText(int p) const {
    const BoardKeyboard::Arrival arrival =
        p == keyboard_.cursor() ? keyboard_.arrival() : BoardKeyboard::Arrival::plain;
    switch (arrival) {
    case BoardKeyboard::Arrival::plain:
        return tileDescription(game_, p);
    case BoardKeyboard::Arrival::free:
        return freeLanding(game_, p);
    case BoardKeyboard::Arrival::partner:
        return tileDescription(game_, p, Known::partner);
    case BoardKeyboard::Arrival::clearing:
        break;
    }
    return QStringLiteral("解ける組、") + tileDescription(game_, p, Known::partner);
}

// Only what a player needs: whether the tile has the focus and whether it
// takes presses. A selectable state would make a screen reader say "not
// selected" at every move; the description says 選択中 instead.
QAccessible::State BoardAccessibility::tileState(int p) const {
    const TileFacts f = tileFacts(game_, p);
    QAccessible::State state;
    state.focusable = true;
    state.focused = board_->hasFocus() && newsSlot_ < 0 && cursor() == p;
    state.disabled = !f.enabled;
    state.invisible = !f.shown;
    return state;
}

void BoardAccessibility::gameChanged(bool cursorMoved) {
    const ShownTiles now = shownTiles(game_);
    int removedKind = 0;
    for (int p = 0; p < kTiles; ++p)
        if (shown_[p] && !now[p]) removedKind = game_.board().kind[p];
    leaveAndJoin(now);
    tellBoard(removedKind);
    const Moment was = moment_;
    moment_ = momentOf(game_);
    const std::optional<MenuItem> command = std::exchange(command_, std::nullopt);
    // Nothing moved: the verdict the held news waits for, or not yet.
    if (heldFrom_ && !command && onlyVerdict(was, moment_)) {
        if (!game_.question() || game_.question()->id != heldQuestion_) tellHeld(true);
        return;
    }
    tellHeld(false);
    const News news = newsOf(game_, was, moment_, command);
    // The stalemate notice opens at once and tells the removal itself: news
    // spoken now would be cut off by it.
    const bool intoStalemate = stuck(moment_) && moment_.tilesLeft == was.tilesLeft - 2;
    noticeNews_ = intoStalemate ? stalemateNews(game_, moment_) : QString();
    if (!news.isEmpty() && !intoStalemate && awaitsVerdict(was))
        hold(news, was, command);
    else if (!news.isEmpty() && !intoStalemate)
        speak(news);
    else if (cursorMoved && cursor() != kNoTile)
        this->cursorMoved(cursor());
}

// A removal's news waits for the solver's verdict on the board it leaves,
// which comes back within a frame or two, so that a lost deal is told in the
// same line: Orca 48 drops an announcement that follows another of the same
// program within a tenth of a second. It waits no longer than
// kVerdictWaitMs; a later verdict is told on its own.
bool BoardAccessibility::awaitsVerdict(const Moment& was) const {
    return QAccessible::isActive() && game_.question() && game_.lossWarning() &&
           !game_.lossShown() && !moment_.demonstrating && moment_.tilesLeft == was.tilesLeft - 2;
}

void BoardAccessibility::hold(const News& news, const Moment& was,
                              std::optional<MenuItem> command) {
    held_ = news;
    heldFrom_ = was;
    heldCommand_ = command;
    heldQuestion_ = game_.question()->id;
    verdictWait_.start(kVerdictWaitMs);
}

// The held news: with the verdict when it came (the loss folded in), or as
// it was when the wait ran out or something else happened first.
void BoardAccessibility::tellHeld(bool verdict) {
    if (!heldFrom_) return;
    const Moment from = *std::exchange(heldFrom_, std::nullopt);
    verdictWait_.stop();
    const News news = verdict ? newsOf(game_, from, moment_, heldCommand_) : held_;
    if (!news.isEmpty()) speak(news);
}

// A tile that goes away leaves the list and keeps its interface; one that
// comes back joins it again with the same one. Changes of a tile's state or
// description are not sent: they are read when it takes the focus, and a new
// deal or the win replay would send one for every tile, a flood in which a
// screen reader drops events, the news among them.
void BoardAccessibility::leaveAndJoin(const ShownTiles& now) {
    const bool active = QAccessible::isActive();
    for (int p = 0; p < kTiles; ++p) {
        if (shown_[p] == now[p]) continue;
        if (!now[p] && active && ids_[p] != 0) send(tile(p), QAccessible::ObjectDestroyed);
        shown_[p] = now[p];
        if (now[p] && active) send(tile(p), QAccessible::ObjectCreated);
    }
}

void BoardAccessibility::tellBoard(int removedKind) {
    const BoardFacts facts = boardFacts(game_);
    if (facts.replaying || facts.tilesLeft != tilesLeft_) announcement_.clear();
    if (!facts.replaying && removedKind > 0 && facts.tilesLeft == tilesLeft_ - 2)
        announcement_ = tileName(removedKind) + QStringLiteral("の組を取りました。");
    tilesLeft_ = facts.tilesLeft;
    // Read when asked, never sent as a change: the news tells the change,
    // and a screen reader that speaks description changes (Orca 48) would
    // say it twice.
    description_ = describeBoard(facts);
}

QString BoardAccessibility::describeBoard(const BoardFacts& facts) const {
    if (facts.replaying) return QStringLiteral("すべて取りました。リプレイ中");
    QString text = announcement_;
    if (facts.tilesLeft > 0 && facts.freePairs == 0) text += QStringLiteral("手詰まりです。");
    text += QStringLiteral("残り%1枚、取れる組%2").arg(facts.tilesLeft).arg(facts.freePairs);
    if (facts.lost) text += QStringLiteral("、もう解けません");
    if (facts.demonstrating) text += QStringLiteral("、正解例の表示中");
    return text;
}

void BoardAccessibility::cursorMoved(int p) {
    tellHeld(false);
    if (!QAccessible::isActive() || !board_->hasFocus() || !shown_[p]) return;
    newsSlot_ = -1;
    newsLast_ = false;
    send(tile(p), QAccessible::Focus);
}

// A screen reader says nothing for a focus that does not move: the tile is
// spoken again as news.
void BoardAccessibility::cursorStayed(int p) {
    if (newsSlot_ >= 0 || !shown_[p]) return cursorMoved(p);
    answer({tileName(game_.board().kind[p]) + QStringLiteral("、") + tileText(p), p});
}

void BoardAccessibility::jumpRefused(Refusal refusal, int p) {
    answer({refusalOf(game_, refusal, p), cursor()});
}

void BoardAccessibility::commandRefused(MenuItem command) {
    answer({commandRefusal(game_, command), cursor()});
}

void BoardAccessibility::pressIgnored(int p) {
    const QString why = pressRefusal(game_, p);
    if (!why.isEmpty()) answer({why, p});
}

// A key's answer is no change of the game: a dialog closing right after it
// brings back the cursor's tile, not the answer.
void BoardAccessibility::answer(const News& news) {
    speak(news);
    newsLast_ = false;
}

// Qt tells of the board's own focus after the focus event: the tile's (or
// the news that waited) comes once that is done, so that it is the last word.
void BoardAccessibility::focusGained() {
    if (!QAccessible::isActive()) return;
    QTimer::singleShot(0, this, [this] {
        if (!board_->hasFocus()) return;
        News news = std::exchange(pending_, News());
        // News told just before the window took the focus back (a dialog
        // closing) is lost to the screen reader under the window's own words.
        if (news.isEmpty() && newsLast_ && sinceNews_.elapsed() < kNewsLostWithinMs)
            news = lastNews_;
        if (!news.isEmpty())
            speak(news);
        else if (cursor() != kNoTile)
            cursorMoved(cursor());
    });
}

// The news, then the cursor's tile in one utterance, unless the news names
// it already or the mouse made the change (the keyboard's frame is hidden).
void BoardAccessibility::speak(const News& news) {
    tellHeld(false);
    if (!QAccessible::isActive()) return;
    // A screen reader ignores the focus in a window that is not active: right
    // after a dialog closes, the board may have the focus before its window
    // is active again.
    if (!board_->hasFocus() || !board_->isActiveWindow()) {
        pending_ = news;
        return;
    }
    lastNews_ = news;
    newsLast_ = true;
    sinceNews_.start();
    const int p = cursor();
    const bool withTile = p != kNoTile && p != news.tile && keyboard_.frameShown();
    const QString words = news.text + (withTile ? tileBrief(game_, p) : QString());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Sent from the cursor's tile, which holds the focus while the board
    // does: Orca drops an announcement that follows the last within a tenth
    // of a second unless its source is focused, and a key typed right after
    // the last news would go unanswered. Assertive: it speaks at once, in
    // place of the focus's own words.
    QAccessibleInterface* source =
        p != kNoTile ? tile(p) : QAccessible::queryAccessibleInterface(board_);
    QAccessibleAnnouncementEvent event(source, words);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
    QAccessible::updateAccessibility(&event);
#else
    const int last = lastSlot_;
    const int slot = (last + 1) % kNewsLabels;
    lastSlot_ = slot;
    newsSlot_ = slot;
    newsText_[slot] = words;
    renewNews(slot);
    send(this->news(slot), QAccessible::Focus);
    unfocusLast(last);
#endif
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// A screen reader still busy with the last news when the next comes skips
// the older focus event as outdated (Orca 43 does when the newest focus
// event it was sent, of any other object, is a gain of the focus too): the
// news of quick mouse clicks would be lost. The newest one is made the last
// label's loss of the focus, which outdates no gain. The labels are taken in
// turn, so that each lives through the next seven news: Orca, behind by a
// few on a busy machine, still finds the label it presents.
void BoardAccessibility::unfocusLast(int slot) {
    sendFocusLoss(news(slot));
}
#endif

// Each news is a label the screen reader has never seen. A screen reader
// busy with earlier events skips a focus event when a newer one waits (news
// that come quickly, as two mouse clicks' do); had the newer one gone to the
// label it last presented, it would take that for no change at all and stay
// silent.
void BoardAccessibility::renewNews(int slot) {
    if (newsIds_[slot] == 0) return;
    send(news(slot), QAccessible::ObjectDestroyed);
    QAccessible::deleteAccessibleInterface(newsIds_[slot]);
    newsIds_[slot] = 0;
    send(news(slot), QAccessible::ObjectCreated);
}

void BoardAccessibility::send(QAccessibleInterface* iface, QAccessible::Event type) const {
    if (!iface) return;
    QAccessibleEvent event(iface, type);
    QAccessible::updateAccessibility(&event);
}

} // namespace kolvash::ui
