/*
 * Presents the board to assistive technology as a list whose items are the tiles now shown, each
 * with a name, a description, a state and a place on the screen. Qt asks the factory for the
 * board's interface, and that interface gets its items from BoardAccessibility, which registers a
 * tile's interface the first time it is wanted and keeps its id. After a change, gameChanged
 * compares the game with what was last shown and told, then sends events for the differences
 * alone. The keyboard's cursor decides which item counts as focused.
 */
#include "board_accessible.h"

#include "board_keyboard.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace kolvash::ui {

namespace {

// The names players use, in kind order: the white dragon, characters,
// circles and bamboo 1 to 9, the four winds, the green and the red dragon.
// Characters 5 is 五萬 though its face shows the old numeral 伍.
constexpr std::array<const char*, kKinds> kTileNames{
    "白",   "一萬", "二萬", "三萬", "四萬", "五萬", "六萬", "七萬", "八萬", "九萬", "一筒", "二筒",
    "三筒", "四筒", "五筒", "六筒", "七筒", "八筒", "九筒", "一索", "二索", "三索", "四索", "五索",
    "六索", "七索", "八索", "九索", "東",   "南",   "西",   "北",   "發",   "中"};

// One tile as a list item without children. There is no QObject behind it, so Qt cannot drop it
// along with an object: BoardAccessibility has to delete it by its id. It stores only the position
// and asks the owner for the rest at each call, so its answers follow the game.
class TileInterface : public QAccessibleInterface {
public:
    TileInterface(BoardAccessibility* owner, int p) : owner_(owner), p_(p) {}

    int position() const { return p_; }

    bool isValid() const override { return !owner_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return owner_ ? owner_->board()->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return owner_ ? QAccessible::queryAccessibleInterface(owner_->board()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        if (!owner_) return {};
        if (t == QAccessible::Name) return tileName(owner_->facts(p_).kind);
        if (t == QAccessible::Description) return owner_->tileDescription(p_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!owner_) return {};
        const QRect local = tileArea(p_);
        return {owner_->board()->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        return owner_ ? owner_->tileState(p_) : QAccessible::State();
    }

private:
    // Becomes null when the owner is destroyed, so an interface still held then answers with empty
    // values instead of reaching a dead object.
    QPointer<BoardAccessibility> owner_;
    int p_;
};

// The list itself. Its child indices count shown tiles only, so they shift when a tile goes or
// comes back, whereas a position stays with its tile.
class BoardInterface : public QAccessibleWidget {
public:
    BoardInterface(QWidget* board, BoardAccessibility* owner)
        : QAccessibleWidget(board, QAccessible::List), owner_(owner) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QStringLiteral("盤面");
        if (t == QAccessible::Description) return owner_ ? owner_->boardDescription() : QString();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return owner_ ? owner_->tileCount() : 0; }
    QAccessibleInterface* child(int index) const override {
        // Without an owner p is kNoTile, so the next line returns before owner_ is used.
        const int p = owner_ ? owner_->positionAt(index) : kNoTile;
        return p == kNoTile ? nullptr : owner_->tile(p);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // A null child or another class's interface fails the cast and gets -1.
        const auto* tile = dynamic_cast<const TileInterface*>(child);
        return tile && owner_ ? owner_->indexOf(tile->position()) : -1;
    }
    // The topmost shown tile at a point on the screen.
    QAccessibleInterface* childAt(int x, int y) const override {
        if (!owner_) return nullptr;
        const QPoint point = widget()->mapFromGlobal(QPoint(x, y));
        // Indices rise with positions and higher positions lie on top, so the search runs from the
        // last child down and the first hit is the topmost tile.
        for (int index = childCount() - 1; index >= 0; --index) {
            const int p = owner_->positionAt(index);
            if (tileArea(p).contains(point)) return owner_->tile(p);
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
    // Finds the owner because BoardAccessibility is constructed as a direct child of the board; a
    // widget without one gets nullptr, which leaves it to Qt's other factories.
    auto* owner = object->findChild<BoardAccessibility*>(QString(), Qt::FindDirectChildrenOnly);
    return owner ? new BoardInterface(static_cast<QWidget*>(object), owner) : nullptr;
}

} // namespace

QString tileName(int kind) {
    if (kind < 1 || kind > kKinds) return {};
    return QString::fromUtf8(kTileNames[kind - 1]);
}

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
    // The starting point for the first gameChanged, which would otherwise report every tile as
    // new.
    shown_ = shownTiles(game_);
    tilesLeft_ = game_.remaining();
    description_ = describeBoard(boardFacts(game_));
}

BoardAccessibility::~BoardAccessibility() {
    for (QAccessible::Id id : ids_)
        if (id != 0) QAccessible::deleteAccessibleInterface(id);
}

int BoardAccessibility::tileCount() const {
    int count = 0;
    for (bool shown : shown_) count += shown ? 1 : 0;
    return count;
}

int BoardAccessibility::positionAt(int index) const {
    // The index counts down on shown tiles only, as && skips the decrement for the others. With
    // tiles 0, 2 and 5 shown, index 1 drops to 0 at tile 0 and matches at tile 2. A negative or
    // too large index matches nothing.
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
    if (ids_[p] == 0) {
        ids_[p] = QAccessible::registerAccessibleInterface(new TileInterface(this, p));
        // Records what a client can read from now on, so that tellTileChanges reports only later
        // differences.
        told_[p] = facts(p);
    }
    return QAccessible::accessibleInterface(ids_[p]);
}

int BoardAccessibility::cursor() const {
    const int p = keyboard_.cursor();
    return p != kNoTile && shown_[p] ? p : kNoTile;
}

QString BoardAccessibility::tileDescription(int p) const {
    const TileFacts f = facts(p);
    QStringList parts;
    if (f.inPlay) parts << (f.free ? QStringLiteral("取れる") : QStringLiteral("取れない"));
    if (f.selected) parts << QStringLiteral("選択中");
    if (f.marked) parts << QStringLiteral("ヒント");
    if (f.nextPair) parts << QStringLiteral("次の組");
    parts << QStringLiteral("%1段目").arg(f.layer);
    return parts.join(QStringLiteral("、"));
}

QAccessible::State BoardAccessibility::tileState(int p) const {
    const TileFacts f = facts(p);
    QAccessible::State state;
    state.focusable = true;
    // The cursor outlasts the loss of focus, so a tile counts as focused only while the board has
    // it.
    state.focused = board_->hasFocus() && cursor() == p;
    state.selectable = true;
    state.selected = f.selected;
    state.disabled = !f.enabled;
    state.invisible = !f.shown;
    return state;
}

void BoardAccessibility::gameChanged() {
    const ShownTiles now = shownTiles(game_);
    int removedKind = 0;
    // Must run before leaveAndJoin overwrites shown_. If several tiles vanish, the last one's kind
    // stays; tellBoard uses it only when the count fell by exactly two.
    for (int p = 0; p < kTiles; ++p)
        if (shown_[p] && !now[p]) removedKind = facts(p).kind;
    leaveAndJoin(now);
    tellTileChanges();
    tellBoard(removedKind);
}

// A tile that goes away takes its interface with it; one that comes back
// gets a new one.
void BoardAccessibility::leaveAndJoin(const ShownTiles& now) {
    const bool active = QAccessible::isActive();
    for (int p = 0; p < kTiles; ++p) {
        if (shown_[p] == now[p]) continue;
        if (!now[p] && ids_[p] != 0) {
            // Sent while the interface is still registered and shown_ still lists the tile, so a
            // client that reacts at once can look it up.
            if (active) send(tile(p), QAccessible::ObjectDestroyed);
            QAccessible::deleteAccessibleInterface(ids_[p]);
            ids_[p] = 0;
        }
        // Set before ObjectCreated goes out, so the new tile already has an index when a client
        // asks for it.
        shown_[p] = now[p];
        if (now[p] && active) send(tile(p), QAccessible::ObjectCreated);
    }
}

void BoardAccessibility::tellTileChanges() {
    const bool active = QAccessible::isActive();
    for (int p = 0; p < kTiles; ++p) {
        // No interface was ever handed out for this tile, so no client holds anything outdated
        // about it.
        if (ids_[p] == 0) continue;
        const TileFacts now = facts(p);
        const TileFacts was = told_[p];
        // Updated even while no client is active; otherwise one that starts later would get a
        // burst of old changes.
        told_[p] = now;
        if (!active || now == was) continue;
        QAccessibleInterface* iface = tile(p);
        if (now.selected != was.selected)
            send(iface, now.selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
        if (now.enabled != was.enabled) {
            QAccessible::State changed;
            // Marks which state changed, not its new value: clients read that from tileState.
            changed.disabled = true;
            QAccessibleStateChangeEvent event(iface, changed);
            QAccessible::updateAccessibility(&event);
        }
        send(iface, QAccessible::DescriptionChanged);
    }
}

void BoardAccessibility::tellBoard(int removedKind) {
    const BoardFacts facts = boardFacts(game_);
    // The sentence about the pair survives changes that keep the count, such as a selection. Going
    // from 20 tiles to 18 sets it anew, while an undo from 18 to 20 only clears it.
    if (facts.replaying || facts.tilesLeft != tilesLeft_) announcement_.clear();
    if (!facts.replaying && removedKind > 0 && facts.tilesLeft == tilesLeft_ - 2)
        announcement_ = tileName(removedKind) + QStringLiteral("の組を取りました。");
    tilesLeft_ = facts.tilesLeft;
    const QString text = describeBoard(facts);
    if (text == description_) return;
    description_ = text;
    if (QAccessible::isActive())
        send(QAccessible::queryAccessibleInterface(board_), QAccessible::DescriptionChanged);
}

QString BoardAccessibility::describeBoard(const BoardFacts& facts) const {
    if (facts.replaying) return QStringLiteral("すべて取りました。リプレイ中");
    QString text = announcement_;
    // An empty board has no free pairs either, so tilesLeft keeps it from being called a
    // stalemate.
    if (facts.tilesLeft > 0 && facts.freePairs == 0) text += QStringLiteral("手詰まりです。");
    text += QStringLiteral("残り%1枚、取れる組%2").arg(facts.tilesLeft).arg(facts.freePairs);
    if (facts.demonstrating) text += QStringLiteral("、正解例の表示中");
    return text;
}

void BoardAccessibility::cursorMoved(int p) {
    // p must be a real position, as it indexes shown_. A hidden tile is turned away before tile(p)
    // would register an interface for it.
    if (!QAccessible::isActive() || !board_->hasFocus() || !shown_[p]) return;
    send(tile(p), QAccessible::Focus);
}

// Qt tells of the board's own focus after the focus event: the tile's comes
// once that is done, so that it is the last word.
void BoardAccessibility::focusGained() {
    const int p = cursor();
    if (!QAccessible::isActive() || p == kNoTile) return;
    QTimer::singleShot(0, this, [this, p] {
        // The cursor may have moved before the timer fires, and then that move has been told
        // already. Passing `this` as context drops the call if the object is gone by then.
        if (cursor() == p) cursorMoved(p);
    });
}

void BoardAccessibility::send(QAccessibleInterface* iface, QAccessible::Event type) const {
    if (!iface) return;
    QAccessibleEvent event(iface, type);
    QAccessible::updateAccessibility(&event);
}

} // namespace kolvash::ui
