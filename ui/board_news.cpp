/*
 * Puts the game into Japanese sentences, for single tiles, for the whole board and for what has
 * just changed. News comes from comparing two Moments, one from before the change and one from
 * after it, together with the menu command that caused it, if there was one. The wording helpers
 * read kinds and blockers from the game itself, so the game must already be in the state that the
 * later Moment describes. An empty string means there is nothing to say.
 */
#include "board_news.h"

#include "board.h"
#include "difficulty.h"
#include "layout.h"

#include <QStringList>
#include <array>

namespace kolvash::ui {

namespace {

// The names players use, in kind order: the white dragon, characters,
// circles and bamboo 1 to 9, the four winds, the green and the red dragon.
// Characters 5 is 五萬 though its face shows the old numeral 伍.
constexpr std::array<const char*, kKinds> kTileNames{
    "白",   "一萬", "二萬", "三萬", "四萬", "五萬", "六萬", "七萬", "八萬", "九萬", "一筒", "二筒",
    "三筒", "四筒", "五筒", "六筒", "七筒", "八筒", "九筒", "一索", "二索", "三索", "四索", "五索",
    "六索", "七索", "八索", "九索", "東",   "南",   "西",   "北",   "發",   "中"};

QString kindAt(const Game& game, int p) {
    return tileName(game.board().kind[p]);
}

// Tiles left and pairs that can be taken, or the stalemate.
QString counts(const Moment& now) {
    // An emptied board has no free pairs either, so tilesLeft is tested too; otherwise a cleared
    // board would be told as a stalemate.
    if (now.tilesLeft > 0 && now.freePairs == 0)
        return QStringLiteral("手詰まりです。残り%1枚。").arg(now.tilesLeft);
    return QStringLiteral("残り%1枚、取れる組%2。").arg(now.tilesLeft).arg(now.freePairs);
}

// A new deal: its number, what can be taken, and its difficulty grade.
QString dealNews(const Moment& now) {
    return QStringLiteral("ゲーム%1番。").arg(now.gameNumber) + counts(now) +
           QStringLiteral("難易度%1。").arg(difficultyOf(now.gameNumber).grade);
}

QString nextPair(const Game& game) {
    return QStringLiteral("次は%1の組。").arg(kindAt(game, game.demonstrationPair().first));
}

// Declared ahead because commandNews words a redo as a removal, while the definition stands below
// it.
QString removalNews(const Game& game, const Moment& now);

QString commandNews(const Game& game, const Moment& was, const Moment& now, MenuItem command) {
    switch (command) {
    case MenuItem::newGame:
    case MenuItem::chooseGame:
        return dealNews(now);
    case MenuItem::backToStart:
        return QStringLiteral("最初に戻しました。") + counts(now);
    case MenuItem::undo:
        // An undo that brought no tile back stays silent; only a higher count, such as 38 to 40,
        // is told as a move taken back.
        return now.tilesLeft > was.tilesLeft ? QStringLiteral("一手戻しました。") + counts(now)
                                             : QString();
    case MenuItem::backToClearable:
        return QStringLiteral("解ける所まで戻しました。") + counts(now);
    case MenuItem::redo:
        return now.tilesLeft < was.tilesLeft ? removalNews(game, now) : QString();
    case MenuItem::hints:
        return now.hintsShown ? QStringLiteral("ヒント%1枚。").arg(now.markedTiles)
                              : QStringLiteral("ヒントを消しました。");
    case MenuItem::demonstration:
        return now.demonstrating ? QStringLiteral("正解例を表示します。") + nextPair(game)
                                 : QString();
    default:
        return {};
    }
}

QString removalNews(const Game& game, const Moment& now) {
    const std::optional<Step> last = game.lastRemoved();
    // With no removal on record there is no kind to name, so nothing is said.
    if (!last) return {};
    QString taken = QStringLiteral("%1の組を取りました。").arg(kindAt(game, last->first));
    if (game.lossJustShown()) taken += QStringLiteral("もう解けません。");
    // During the demonstration the next pair takes the place of the counts. After its last pair no
    // tiles are left, so nextPair must not be asked for one.
    if (!now.demonstrating) return taken + counts(now);
    return now.tilesLeft > 0 ? taken + nextPair(game) : taken;
}

// Whether the tile can be taken (with why not, when given) and its marks.
QStringList stateWords(const TileFacts& f, const QString& why) {
    QStringList words;
    if (f.inPlay) words << (f.free ? QStringLiteral("取れる") : QStringLiteral("取れない"));
    // The reason is added only for a tile in play that is not free; callers wanting short text
    // pass an empty one.
    if (f.inPlay && !f.free && !why.isEmpty()) words << why;
    if (f.selected) words << QStringLiteral("選択中");
    if (f.marked) words << QStringLiteral("ヒント");
    if (f.nextPair) words << QStringLiteral("次の組");
    return words;
}

} // namespace

QString tileName(int kind) {
    // Kind 0, which a tile has before the first deal, gets an empty name instead of reading before
    // the table; kind 1 reads entry 0 and kind 34 entry 33.
    if (kind < 1 || kind > kKinds) return {};
    return QString::fromUtf8(kTileNames[kind - 1]);
}

QString whyBlocked(const Game& game, int p) {
    const Board& board = game.board();
    // A tile off the board or free to take has nothing blocking it, so the reason is empty.
    if (!board.present[p] || isFree(board, p)) return {};
    const Blockers blockers = blockersOf(board, p);
    QStringList resting;
    // Unused places hold kNoTile, which must be skipped because kindAt would use it as an index
    // into the board.
    for (const int16_t q : blockers.resting)
        if (q != kNoTile) resting << kindAt(game, q);
    QStringList why;
    if (!resting.isEmpty()) why << QStringLiteral("上に") + resting.join(QStringLiteral("と"));
    if (blockers.sidesHeld) why << QStringLiteral("左右ふさがり");
    return why.join(QStringLiteral("、"));
}

QString tileDescription(const Game& game, int p) {
    const TileFacts f = tileFacts(game, p);
    QStringList parts = stateWords(f, whyBlocked(game, p));
    parts << QStringLiteral("%1段目、%2行目、%3列目").arg(f.layer).arg(f.row).arg(f.column);
    return parts.join(QStringLiteral("、"));
}

QString tileBrief(const Game& game, int p) {
    const TileFacts f = tileFacts(game, p);
    return (QStringList{tileName(f.kind)} + stateWords(f, QString())).join(QStringLiteral("、"));
}

QString stateOf(const Game& game, const Moment& now) {
    if (now.replaying) return QStringLiteral("リプレイ中。");
    QString text = counts(now);
    if (now.hintsShown) text += QStringLiteral("ヒント%1枚。").arg(now.markedTiles);
    if (now.demonstrating)
        text +=
            QStringLiteral("正解例の表示中。") + (now.tilesLeft > 0 ? nextPair(game) : QString());
    return text;
}

// The first matching case wins, so the order matters. The replay comes first and is told only as
// it starts. A command then answers alone, even with an empty string, so its effects are not told
// again by the comparisons below. A new deal is tested before the tile count, which it can change
// as well.
QString newsOf(const Game& game, const Moment& was, const Moment& now,
               std::optional<MenuItem> command) {
    if (now.replaying)
        return was.replaying ? QString()
                             : QStringLiteral("すべて取りました。勝ちです。リプレイを始めます。");
    if (command) return commandNews(game, was, now, *command);
    if (now.gameNumber != was.gameNumber) return dealNews(now);
    // Exactly two fewer, such as 40 to 38, is one pair taken. Testing this before the selection
    // keeps a removal from being told as a dropped selection.
    if (now.tilesLeft == was.tilesLeft - 2) return removalNews(game, now);
    if (now.peeked != kNoTile && now.peeked != was.peeked)
        return QStringLiteral("取れません。%1。").arg(whyBlocked(game, now.peeked));
    if (now.selected != was.selected)
        return now.selected != kNoTile ? QStringLiteral("選びました。")
                                       : QStringLiteral("選択を外しました。");
    return {};
}

} // namespace kolvash::ui
