/*
 * Puts the state of the game and its changes into the Japanese sentences told to the player.
 * newsOf() compares the moment before a change with the one after it and hands the case to the
 * helper for a command, deal, removal or pick; other functions describe a tile, its kind, the
 * whole state, or why a key or press did nothing. No state is kept here. The game passed in must
 * already have changed, because names, the last removed pair and the next pair are read from it
 * and not from the moments.
 */
#include "board_news.h"

#include "board.h"
#include "cursor.h"
#include "difficulty.h"
#include "layout.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <vector>

namespace kolvash::ui {

namespace {

// The names players use, in kind order: the white dragon, characters,
// circles and bamboo 1 to 9, the four winds, the green and the red dragon.
// Characters 5 is 五萬 though its face shows the old numeral 伍.
constexpr std::array<const char*, kKinds> kTileNames{
    "白",   "一萬", "二萬", "三萬", "四萬", "五萬", "六萬", "七萬", "八萬", "九萬", "一筒", "二筒",
    "三筒", "四筒", "五筒", "六筒", "七筒", "八筒", "九筒", "一索", "二索", "三索", "四索", "五索",
    "六索", "七索", "八索", "九索", "東",   "南",   "西",   "北",   "發",   "中"};

// Reads the kind without asking whether the tile is still present, which is how a pair just taken
// can be named. p indexes the board directly, so it must be a real position and not kNoTile.
QString kindAt(const Game& game, int p) {
    return tileName(game.board().kind[p]);
}

// Tiles left and pairs that can be taken, or the stalemate.
QString counts(const Moment& now) {
    // An empty board has no pairs either, so the tiles left are tested too: 0 left is not a
    // stalemate, 4 left with 0 pairs is.
    if (now.tilesLeft > 0 && now.freePairs == 0)
        return QStringLiteral("手詰まりです。残り%1枚。").arg(now.tilesLeft);
    return QStringLiteral("残り%1枚、取れる組%2。").arg(now.tilesLeft).arg(now.freePairs);
}

// A new deal: its number, what can be taken, and its difficulty grade.
QString dealNews(const Moment& now) {
    return QStringLiteral("ゲーム%1番。").arg(now.gameNumber) + counts(now) +
           QStringLiteral("難易度%1。").arg(gradeOf(now.gameNumber));
}

// Naming the first tile is enough, as both tiles of a pair are of one kind.
QString nextPair(const Game& game) {
    return QStringLiteral("次は%1の組。").arg(kindAt(game, game.demonstrationPair().first));
}

QString commandNews(const Game& game, const Moment& was, const Moment& now, MenuItem command) {
    switch (command) {
    case MenuItem::newGame:
    case MenuItem::chooseGame:
        return dealNews(now);
    case MenuItem::backToStart:
        return QStringLiteral("最初に戻しました。") + counts(now);
    case MenuItem::undo:
        // Undo has news only when tiles came back, as from 100 to 102; otherwise the text is
        // empty.
        return now.tilesLeft > was.tilesLeft ? QStringLiteral("一手戻しました。") + counts(now)
                                             : QString();
    case MenuItem::backToClearable:
        return QStringLiteral("解ける所まで戻しました。") + counts(now);
    case MenuItem::hints:
        return now.hintsShown ? QStringLiteral("ヒント%1枚。").arg(now.markedTiles)
                              : QStringLiteral("ヒントを消しました。");
    case MenuItem::demonstration:
        return now.demonstrating ? QStringLiteral("正解例を表示します。") + nextPair(game)
                                 : QString();
    // Commands without words of their own give no news. Redo does not get here, since newsOf()
    // treats it as a removal first.
    default:
        return {};
    }
}

QString taken(const Game& game) {
    const std::optional<Step> last = game.lastRemoved();
    return last ? QStringLiteral("%1の組を取りました。").arg(kindAt(game, last->first)) : QString();
}

// The news points at no tile, since both are gone, but carries their kind as its third value. In
// play it tells the pair, then the loss if it was shown just now, then the counts; in the
// demonstration the next pair takes the place of the counts.
News removalNews(const Game& game, const Moment& now) {
    const std::optional<Step> last = game.lastRemoved();
    if (!last) return {};
    const int kind = game.board().kind[last->first];
    // The warning never comes in the demonstration.
    const QString lost = game.lossJustShown() ? QStringLiteral("もう解けません。") : QString();
    if (!now.demonstrating) return {taken(game) + lost + counts(now), kNoTile, kind};
    // After the demonstration's last pair there is no next one to name, so only the pair taken is
    // told.
    return {now.tilesLeft > 0 ? taken(game) + nextPair(game) : taken(game), kNoTile, kind};
}

// A pick, a deselection or a blocked tile pressed: the news names its tile.
News pickNews(const Game& game, const Moment& was, const Moment& now) {
    // Comparing with the earlier peek keeps one peek from being told twice, and a peek that ends
    // falls through to the selection.
    if (now.peeked != kNoTile && now.peeked != was.peeked)
        return {QStringLiteral("%1は取れません。%2。")
                    .arg(kindAt(game, now.peeked), whyBlocked(game, now.peeked)),
                now.peeked};
    if (now.selected == was.selected) return {};
    // Going straight from one selected tile to another tells only the new pick.
    if (now.selected != kNoTile)
        return {QStringLiteral("%1を選びました。").arg(kindAt(game, now.selected)), now.selected};
    // The selection changed and is now empty, so was.selected is a real tile here.
    return {QStringLiteral("%1の選択を外しました。").arg(kindAt(game, was.selected)), was.selected};
}

// Whether the tile can be taken (with why not, when given) and its marks;
// with `freeKnown` a free tile leaves out that it can be taken.
QStringList stateWords(const TileFacts& f, const QString& why, Known known = Known::nothing) {
    // The order of the tests is the order of the words. Known::free drops only 取れる, while
    // Known::partner drops 相手あり as well. A tile shown again by the replay is not in play, so it is
    // called neither free nor blocked.
    QStringList words;
    if (f.inPlay && !f.free) words << QStringLiteral("取れない");
    if (f.inPlay && f.free && known == Known::nothing) words << QStringLiteral("取れる");
    if (f.partnerFree && known != Known::partner) words << QStringLiteral("相手あり");
    if (f.inPlay && !f.free && !why.isEmpty()) words << why;
    if (f.selected) words << QStringLiteral("選択中");
    if (f.marked) words << QStringLiteral("ヒント");
    if (f.nextPair) words << QStringLiteral("次の組");
    return words;
}

QString placeOf(const TileFacts& f) {
    return QStringLiteral("%1段目、%2行目、%3列目").arg(f.layer).arg(f.row).arg(f.column);
}

} // namespace

QString tileName(int kind) {
    // Kind 0, which tiles have before the first deal, gives an empty name. Kinds count from 1 and
    // the table from 0: kind 1 reads entry 0, 白.
    if (kind < 1 || kind > kKinds) return {};
    return QString::fromUtf8(kTileNames[kind - 1]);
}

// Empty for a free tile or one not in play, so callers can pass the result on without testing
// first.
QString whyBlocked(const Game& game, int p) {
    const Board& board = game.board();
    if (!board.present[p] || isFree(board, p)) return {};
    const Blockers blockers = blockersOf(board, p);
    // In reading order, as the cursor meets them.
    std::vector<int> above;
    for (const int16_t q : blockers.resting)
        if (q != kNoTile) above.push_back(q);
    std::sort(above.begin(), above.end());
    QStringList resting;
    for (const int q : above) resting << kindAt(game, q);
    QStringList why;
    // With 東 and 三筒 on top, in that order of position, and both sides held, this gives
    // 上に東と三筒、左右ふさがり.
    if (!resting.isEmpty()) why << QStringLiteral("上に") + resting.join(QStringLiteral("と"));
    if (blockers.sidesHeld) why << QStringLiteral("左右ふさがり");
    return why.join(QStringLiteral("、"));
}

// Leaves out the tile's name, which the caller has to supply; tileBrief() is the one that starts
// with it.
QString tileDescription(const Game& game, int p, Known known) {
    const TileFacts f = tileFacts(game, p);
    QStringList parts = stateWords(f, whyBlocked(game, p), known);
    parts << placeOf(f);
    return parts.join(QStringLiteral("、"));
}

// For a cursor that is known to have landed on a free tile. A free tile without a partner is told
// with 相手なし first and without its place; in the other cases the full description is used, still
// without 取れる.
QString freeLanding(const Game& game, int p) {
    const TileFacts f = tileFacts(game, p);
    if (!f.free || f.partnerFree) return tileDescription(game, p, Known::free);
    return (QStringList{QStringLiteral("相手なし")} + stateWords(f, QString(), Known::free))
        .join(QStringLiteral("、"));
}

// The reason is passed empty, so a blocked tile says only 取れない and not what holds it.
QString tileBrief(const Game& game, int p) {
    const TileFacts f = tileFacts(game, p);
    return (QStringList{tileName(f.kind)} + stateWords(f, QString()) + QStringList{placeOf(f)})
        .join(QStringLiteral("、"));
}

// The free ones first, where a player goes next, with their places; the
// blocked ones counted.
QString otherTilesOfKind(const Game& game, int p) {
    const std::vector<int> others = othersOfKind(game.board(), p);
    const QString kind = kindAt(game, p);
    if (others.empty()) return QStringLiteral("ほかの%1はありません。").arg(kind);
    QString text = QStringLiteral("ほかの%1%2枚。").arg(kind).arg(others.size());
    int blocked = 0;
    // With three others of which one is free, the text gives the count 3, the place of the free
    // one, and then 取れない2枚.
    for (const int q : others) {
        const TileFacts f = tileFacts(game, q);
        if (f.free)
            text += QStringLiteral("取れる、") + placeOf(f) + QStringLiteral("。");
        else
            ++blocked;
    }
    if (blocked > 0) text += QStringLiteral("取れない%1枚。").arg(blocked);
    return text;
}

QString otherTilesInFull(const Game& game, int p) {
    const std::vector<int> others = othersOfKind(game.board(), p);
    const QString kind = kindAt(game, p);
    if (others.empty()) return QStringLiteral("ほかの%1はありません。").arg(kind);
    QString text = QStringLiteral("ほかの%1%2枚。").arg(kind).arg(others.size());
    for (const int q : others) text += tileDescription(game, q) + QStringLiteral("。");
    return text;
}

// Meant for a press that changed nothing. The kinds are not compared here, so after a press that
// did pair, the last sentence would be false. Without a selection, or on the selected tile itself,
// the text is empty.
QString pressRefusal(const Game& game, int p) {
    const Board& board = game.board();
    if (!board.present[p]) return {};
    if (!isFree(board, p))
        return QStringLiteral("%1は取れません。%2。").arg(kindAt(game, p), whyBlocked(game, p));
    const std::optional<int> selected = game.selected();
    if (!selected || *selected == p) return {};
    return QStringLiteral("%1は%2と組になりません。%2を選択中。")
        .arg(kindAt(game, p), kindAt(game, *selected));
}

// p is read only for noPartner, where it is the selected tile, and for noOtherOfKind; with the
// other refusals it may be kNoTile.
QString refusalOf(const Game& game, Refusal refusal, int p) {
    switch (refusal) {
    case Refusal::noSelection:
        return QStringLiteral("選んだ牌はありません。");
    case Refusal::noPartner:
        return QStringLiteral("ほかに取れる%1はありません。").arg(kindAt(game, p));
    case Refusal::noFreeTile:
        return QStringLiteral("取れる牌はありません。");
    case Refusal::noOtherOfKind:
        return QStringLiteral("ほかの%1はありません。").arg(kindAt(game, p));
    case Refusal::unclearable:
        return QStringLiteral("この盤面はもう解けません。");
    case Refusal::undecided:
        return QStringLiteral("解けるかどうか分かりません。");
    case Refusal::selectionLoses:
        return QStringLiteral("選んだ牌を取ると解けなくなります。");
    case Refusal::noTile:
        break;
    }
    return QStringLiteral("牌がありません。");
}

// For a guide that brought no tile. Clearable then means that nothing is left to take, as during
// the replay.
Refusal refusalOf(const Guide& guide, bool selected) {
    if (guide.verdict == Verdict::clearable) return Refusal::noTile;
    if (guide.verdict == Verdict::undecided) return Refusal::undecided;
    return selected ? Refusal::selectionLoses : Refusal::unclearable;
}

// The first reason that fits is told, so the order matters: the replay comes before everything,
// and undo with no move to take back says so even in the demonstration.
QString commandRefusal(const Game& game, MenuItem command) {
    if (game.replaying()) return QStringLiteral("リプレイ中は使えません。");
    if (command == MenuItem::undo && !game.lastRemoved())
        return QStringLiteral("戻せる手はありません。");
    if (game.demonstrating() && (command == MenuItem::undo || command == MenuItem::backToClearable))
        return QStringLiteral("正解例の表示中は戻せません。");
    if (game.demonstrating() && command == MenuItem::redo)
        return QStringLiteral("正解例の表示中は進められません。");
    if (command == MenuItem::redo && game.redoablePairs().empty())
        return QStringLiteral("進める手はありません。");
    // Tested before lossShown(), so that まだ解けます is said only while the warning is switched on.
    if (command == MenuItem::backToClearable && !game.lossWarning())
        return QStringLiteral("解けなくなったら知らせるが切れています。");
    if (command == MenuItem::backToClearable && !game.lossShown())
        return QStringLiteral("まだ解けます。");
    if (game.demonstrating() && command == MenuItem::hints)
        return QStringLiteral("正解例の表示中はヒントを出せません。");
    return QStringLiteral("今は使えません。");
}

// Tells the pair and the tiles left but, unlike counts(), does not name the stalemate itself.
QString stalemateNews(const Game& game, const Moment& now) {
    return taken(game) + QStringLiteral("残り%1枚。").arg(now.tilesLeft);
}

// The same test as in counts(); the two must agree on what a stalemate is.
bool stuck(const Moment& now) {
    return now.tilesLeft > 0 && now.freePairs == 0;
}

QString stateOf(const Game& game, const Moment& now) {
    // During the replay nothing else is told, as counts and selection belong to play.
    if (now.replaying) return QStringLiteral("リプレイ中。");
    QString text = counts(now);
    if (now.lost) text += QStringLiteral("もう解けません。");
    if (now.selected != kNoTile)
        text += QStringLiteral("%1を選択中。").arg(kindAt(game, now.selected));
    if (now.hintsShown) text += QStringLiteral("ヒント%1枚。").arg(now.markedTiles);
    if (now.demonstrating)
        text +=
            QStringLiteral("正解例の表示中。") + (now.tilesLeft > 0 ? nextPair(game) : QString());
    return text;
}

// The order of the tests decides the news. The replay comes first, so the removal that wins is
// told as the win and the rest of the replay stays silent.
News newsOf(const Game& game, const Moment& was, const Moment& now,
            std::optional<MenuItem> command) {
    if (now.replaying)
        return {was.replaying ? QString()
                              : QStringLiteral("すべて取りました。勝ちです。リプレイを始めます。")};
    // Redo takes a pair again: its news is a removal's.
    if (command == MenuItem::redo)
        return now.tilesLeft < was.tilesLeft ? removalNews(game, now) : News{};
    // A command ends the search even when its text is empty, so an undo that changed nothing is
    // not mistaken for a pick.
    if (command) return {commandNews(game, was, now, *command)};
    // A new deal is looked for before the tile counts, which mean nothing when compared across two
    // deals.
    if (now.gameNumber != was.gameNumber) return {dealNews(now)};
    // A removal takes exactly two tiles, as from 52 to 50.
    if (now.tilesLeft == was.tilesLeft - 2) return removalNews(game, now);
    // The solver's answer can come after the move's own news.
    if (now.lost && !was.lost && now.tilesLeft == was.tilesLeft)
        return {QStringLiteral("もう解けません。")};
    return pickNews(game, was, now);
}

} // namespace kolvash::ui
