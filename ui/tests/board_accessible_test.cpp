// The board as assistive technology reads it: one named item per shown tile
// with its state, the board's own description, the focus following the
// keyboard cursor and the announcements of removals, the stalemate and the
// win. CTest runs this in an accessibility session, where every test runs,
// and on the offscreen platform, where only the tests of the tree itself
// (which is there without assistive technology too) do.
#include "keyboard_driver.h"
#include "window_driver.h"

#include "board_accessible.h"
#include "board_facts.h"
#include "difficulty.h"

#include <QAccessible>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <set>

using namespace kolvash;
using namespace kolvash::ui;
using namespace kolvash::ui::testing;

namespace {

// What assistive technology was told, as it read it when told.
struct Heard {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
    QString description;
    QAccessible::Id id = 0;
};

std::vector<Heard>& heard() {
    static std::vector<Heard> events;
    return events;
}

void listen(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    if (!iface) return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        const auto* announcement = static_cast<QAccessibleAnnouncementEvent*>(event);
        heard().push_back({event->type(), iface->role(), announcement->message(), {}});
        return;
    }
#endif
    heard().push_back({event->type(), iface->role(), iface->text(QAccessible::Name),
                       iface->text(QAccessible::Description), QAccessible::uniqueId(iface)});
}

std::vector<Heard> heardOf(QAccessible::Event type) {
    std::vector<Heard> found;
    for (const Heard& h : heard())
        if (h.type == type) found.push_back(h);
    return found;
}

// The tiles that left or joined the list (a news label is made afresh for
// each news, before Qt 6.8).
std::vector<Heard> tilesHeardOf(QAccessible::Event type) {
    std::vector<Heard> found;
    for (const Heard& h : heardOf(type))
        if (h.role == QAccessible::ListItem) found.push_back(h);
    return found;
}

// What was spoken as news: the announcements (Qt 6.8 on), or the news
// labels that took the focus (before 6.8).
std::vector<QString> newsHeard() {
    std::vector<QString> news;
    for (const Heard& h : heard()) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (h.type == QAccessible::Announcement) news.push_back(h.name);
#else
        if (h.type == QAccessible::Focus && h.role == QAccessible::Paragraph)
            news.push_back(h.name);
#endif
    }
    return news;
}

// Every test plays a fixed deal (game 5 unless it chooses another): none
// passes or fails by the random first one.
std::unique_ptr<MainWindow> openListenedWindow() {
    auto window = openActiveWindow();
    chooseGameNumber(*window, 5);
    // The news of the first deal waits for the board's focus: let it go by.
    QCoreApplication::processEvents();
    heard().clear();
    return window;
}

QAccessibleInterface* boardOf(const MainWindow& window) {
    return QAccessible::queryAccessibleInterface(window.board());
}

// The tiles the board lists, its items; the news labels after them are not.
int tilesListed(QAccessibleInterface* board) {
    int tiles = 0;
    for (int index = 0; index < board->childCount(); ++index)
        tiles += board->child(index)->role() == QAccessible::ListItem ? 1 : 0;
    return tiles;
}

// The child for position p: the board lists its shown tiles in position
// order.
QAccessibleInterface* tileOf(const MainWindow& window, int p) {
    int index = 0;
    for (int q = 0; q < p; ++q) index += window.game().views()[q].visible ? 1 : 0;
    return boardOf(window)->child(index);
}

// The names of the 34 kinds in kind order, as players say them (the README's
// table), written out here rather than read from the game.
QString playersName(int kind) {
    static const char* const names[kKinds] = {
        "白",                                                                   // 1
        "一萬", "二萬", "三萬", "四萬", "五萬", "六萬", "七萬", "八萬", "九萬", // 2..10
        "一筒", "二筒", "三筒", "四筒", "五筒", "六筒", "七筒", "八筒", "九筒", // 11..19
        "一索", "二索", "三索", "四索", "五索", "六索", "七索", "八索", "九索", // 20..28
        "東",   "南",   "西",   "北",                                           // 29..32
        "發",   "中",                                                           // 33, 34
    };
    return QString::fromUtf8(names[kind - 1]);
}

QString descriptionOf(const MainWindow& window, int p) {
    return tileOf(window, p)->text(QAccessible::Description);
}

// The picks of a player who always takes the free pair of lowest positions,
// played on a copy of the game up to the removal that leaves it stuck; empty
// when that player clears the board.
std::vector<int> picksUntilStuck(Game game) {
    std::vector<int> picks;
    for (bool stuck = false; !stuck && game.remaining() > 0;) {
        std::array<int, kKinds + 1> firstOfKind{};
        int p = -1, q = -1;
        for (int r = 0; r < kTiles && q < 0; ++r) {
            const TileFacts facts = tileFacts(game, r);
            if (!facts.free) continue;
            if (firstOfKind[facts.kind] > 0) {
                p = firstOfKind[facts.kind] - 1;
                q = r;
            }
            firstOfKind[facts.kind] = r + 1;
        }
        if (q < 0) return {};
        picks.insert(picks.end(), {p, q});
        game.pick(p);
        stuck = game.pick(q) == Notice::stalemate;
    }
    return game.remaining() > 0 ? picks : std::vector<int>{};
}

// The free pair of lowest positions; {-1, -1} when none.
std::pair<int, int> lowestPair(const Board& board) {
    for (int p = 0; p < kTiles; ++p)
        for (int q = p + 1; q < kTiles; ++q)
            if (board.present[p] && board.present[q] && board.kind[p] == board.kind[q] &&
                isFree(board, p) && isFree(board, q))
                return {p, q};
    return {-1, -1};
}

int freeOthers(const Board& board, int p) {
    int n = 0;
    for (int q = 0; q < kTiles; ++q)
        n += q != p && board.present[q] && board.kind[q] == board.kind[p] && isFree(board, q);
    return n;
}

// Picks of the lowest-pair player up to the removal that loses the deal,
// where the tile picked first of that pair had no other free partner (so
// that every pair of it loses) and a pair is still free after it; empty
// when the deal goes otherwise.
std::vector<int> picksToLossWithAPairLeft(Game game) {
    std::vector<int> picks;
    while (game.remaining() > 0 && !game.lossShown()) {
        const auto [p, q] = lowestPair(game.board());
        if (p < 0) return {};
        picks.insert(picks.end(), {p, q});
        const bool alone = freeOthers(game.board(), p) == 1;
        game.pick(p);
        if (game.pick(q) == Notice::stalemate) return {};
        if (game.lossShown() && !alone) return {};
    }
    return game.lossShown() && lowestPair(game.board()).first >= 0 ? picks : std::vector<int>{};
}

QString nameAt(const Game& game, int p) {
    return playersName(game.board().kind[p]);
}

// The free tiles of each kind, by the free rule.
std::array<int, kKinds + 1> freeOfEachKind(const Game& game) {
    std::array<int, kKinds + 1> count{};
    const Board& board = game.board();
    for (int p = 0; p < kTiles; ++p)
        if (board.present[p] && isFree(board, p)) ++count[board.kind[p]];
    return count;
}

// The counts as the README words them: the tiles left, and the pairs a
// player can take from what is free (two or three of a kind make one, four
// make two).
QString countsOf(const Game& game) {
    int pairs = 0;
    for (int n : freeOfEachKind(game)) pairs += n / 2;
    return QStringLiteral("残り%1枚、取れる組%2。").arg(game.remaining()).arg(pairs);
}

// The tiles the hints mark: every free tile with a free partner.
int hintedTiles(const Game& game) {
    int marked = 0;
    for (int n : freeOfEachKind(game)) marked += n >= 2 ? n : 0;
    return marked;
}

} // namespace

class BoardAccessibleTest : public QObject {
    Q_OBJECT
private slots:
    // Every test function, and every row of one, plays in a fresh window.
    void init() { window_ = openListenedWindow(); }
    void cleanup() { closeWindow(window_); }
    void initTestCase();
    void boardListsEveryShownTileByName();
    void tileNamesAreThePlayersWords();
    void tileStatesFollowThePlay();
    void nextPairIsToldOnlyInTheDemonstration_data();
    void nextPairIsToldOnlyInTheDemonstration();
    void focusFollowsTheCursor();
    void removalShrinksTheTreeAndIsAnnounced();
    void tileObjectsLastTheBoardsLifetime();
    void blockedTileAndSayKeyAreSpoken();
    void dialogsDescribeTheirMessages();
    void stalemateIsAnnouncedBeforeTheNotice();
    void winAndDemonstrationAreTold();
    void newsIsTheReadmesSentences();
    void demonstrationNewsNamesEveryPair();
    void newsWaitsForTheActiveWindow();
    void everyKeyAnswers();
    void kindKeysShowTheOtherTilesOfTheKind();
    void lossIsToldOnceAndKeptInTheState();
    void clearingKeyLeadsToAPairThatKeepsTheDeal();
    void quickNewsTakesLabelsNeverSeenBefore();
    void theReplayAnswersTheMenusKeys();

private:
    std::unique_ptr<MainWindow> window_;
};

void BoardAccessibleTest::initTestCase() {
    QVERIFY(assistiveTechnologyReady());
    QAccessible::installUpdateHandler(listen);
}

void BoardAccessibleTest::boardListsEveryShownTileByName() {
    auto& window = window_;
    const Game& game = window->game();
    QAccessibleInterface* board = boardOf(*window);
    QVERIFY(board);
    QCOMPARE(board->role(), QAccessible::List);
    QCOMPARE(board->text(QAccessible::Name), QStringLiteral("盤面"));
    QCOMPARE(tilesListed(board), 136);
    // After the tiles, the news labels, where Qt has no announcements.
    QCOMPARE(board->childCount(), 136 + BoardAccessibility::kNewsLabels);

    // Free tiles by name: the pairs that can be taken now.
    QHash<QString, int> freeByName;
    for (int p = 0; p < kTiles; ++p) {
        QAccessibleInterface* tile = board->child(p);
        QVERIFY(tile);
        QCOMPARE(tile->role(), QAccessible::ListItem);
        QCOMPARE(tile->text(QAccessible::Name), playersName(game.board().kind[p]));
        QCOMPARE(board->indexOfChild(tile), p);
        QCOMPARE(tile->parent(), board);
        const QRect place = pictureRect(p);
        QCOMPARE(tile->rect(), QRect(window->board()->mapToGlobal(place.topLeft()), place.size()));
        const QString description = tile->text(QAccessible::Description);
        // Where it lies: its layer, and its row and column in that layer.
        QVERIFY2(description.endsWith(QStringLiteral("%1段目、%2行目、%3列目")
                                          .arg(layerOf(p) + 1)
                                          .arg(layerRowOf(p) + 1)
                                          .arg(columnOf(p) + 1)),
                 qPrintable(description));
        if (description.startsWith(QStringLiteral("取れる、")))
            ++freeByName[tile->text(QAccessible::Name)];
        else
            QVERIFY2(description.startsWith(QStringLiteral("取れない、")), qPrintable(description));
    }
    // Pairs as a player counts them: two or three free tiles of a kind make
    // one pair to take, four make two.
    int free = 0, pairs = 0;
    for (int n : freeByName) {
        free += n;
        pairs += n / 2;
    }
    QCOMPARE(free, 28);
    QCOMPARE(board->text(QAccessible::Description),
             QStringLiteral("残り136枚、取れる組%1").arg(pairs));

    // The tile under a point is the one drawn on top there.
    const QPoint onTop = window->board()->mapToGlobal(pictureRect(135).center());
    QCOMPARE(board->childAt(onTop.x(), onTop.y()), board->child(135));
}

// Every kind by the name in the README's table: the white dragon, the
// characters, circles and bamboo 1 to 9, the winds, the green and red dragon.
void BoardAccessibleTest::tileNamesAreThePlayersWords() {
    for (int kind = 1; kind <= kKinds; ++kind) {
        QVERIFY2(tileName(kind) == playersName(kind), qPrintable(QString::number(kind)));
    }
    QCOMPARE(tileName(0), QString());
    QCOMPARE(tileName(35), QString());

    // The cursor's tile after news is named, even of the kind the news
    // named (a word in its place was heard as the tile just taken), and
    // said with its place: position 0 is always covered.
    const Game& game = window_->game();
    const int kind = game.board().kind[0];
    QCOMPARE(tileBrief(game, 0),
             playersName(kind) + QStringLiteral("、取れない、1段目、1行目、1列目"));
}

void BoardAccessibleTest::tileStatesFollowThePlay() {
    auto& window = window_;
    const Game& game = window->game();
    const auto [a, b] = firstPair(game);
    // No selectable state: a screen reader would say "not selected" at
    // every move. The description says 選択中.
    QVERIFY(!tileOf(*window, a)->state().selectable);
    QVERIFY(!descriptionOf(*window, a).contains(QStringLiteral("選択中")));
    clickTile(*window, a);
    QVERIFY(descriptionOf(*window, a).contains(QStringLiteral("選択中")));
    clickTile(*window, a);
    QVERIFY(!descriptionOf(*window, a).contains(QStringLiteral("選択中")));

    QTest::keyClick(window.get(), Qt::Key_F3);
    for (int p = 0; p < kTiles; ++p)
        QCOMPARE(descriptionOf(*window, p).contains(QStringLiteral("ヒント")), game.marked(p));
    QVERIFY(descriptionOf(*window, b).contains(QStringLiteral("ヒント")));

    window->action(MenuItem::demonstration)->trigger();
    QVERIFY(
        descriptionOf(*window, game.demonstrationPair().first).contains(QStringLiteral("次の組")));
    QVERIFY(
        descriptionOf(*window, game.demonstrationPair().second).contains(QStringLiteral("次の組")));
    QVERIFY(!descriptionOf(*window, 0).contains(QStringLiteral("次の組")));
    QVERIFY(!tileOf(*window, 0)->state().disabled);
}

void BoardAccessibleTest::nextPairIsToldOnlyInTheDemonstration_data() {
    QTest::addColumn<QString>("end");
    QTest::newRow("back to start") << "back to start";
    QTest::newRow("new game") << "new game";
    QTest::newRow("game chosen") << "game chosen";
}

// Once the demonstration has ended, whichever way, no tile says 次の組.
void BoardAccessibleTest::nextPairIsToldOnlyInTheDemonstration() {
    QFETCH(QString, end);
    auto& window = window_;
    const Game& game = window->game();
    window->action(MenuItem::demonstration)->trigger();
    clickTile(*window, game.deal().steps[kPairs - 1].first);
    QCOMPARE(game.remaining(), 134);
    const Step next = game.deal().steps[kPairs - 2];
    for (int p = 0; p < kTiles; ++p)
        if (game.views()[p].visible) {
            const bool told = p == next.first || p == next.second;
            QCOMPARE(descriptionOf(*window, p).contains(QStringLiteral("次の組")), told);
        }

    if (end == "back to start") window->action(MenuItem::backToStart)->trigger();
    if (end == "new game") window->action(MenuItem::newGame)->trigger();
    if (end == "game chosen") chooseGameNumber(*window, 2);
    QVERIFY(!game.demonstrating());
    QCOMPARE(tilesListed(boardOf(*window)), kTiles);
    for (int p = 0; p < kTiles; ++p)
        QVERIFY2(!descriptionOf(*window, p).contains(QStringLiteral("次の組")),
                 qPrintable(QStringLiteral("tile %1: %2").arg(p).arg(descriptionOf(*window, p))));
}

void BoardAccessibleTest::focusFollowsTheCursor() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    const Game& game = window->game();
    QAccessibleInterface* board = boardOf(*window);
    for (auto [key, p] : {std::pair{Qt::Key_Home, 0}, {Qt::Key_Right, 1}, {Qt::Key_End, 135}}) {
        heard().clear();
        type({key});
        const std::vector<Heard> focus = heardOf(QAccessible::Focus);
        QCOMPARE(focus.size(), size_t(1));
        QCOMPARE(focus[0].role, QAccessible::ListItem);
        QCOMPARE(focus[0].name, tileName(game.board().kind[p]));
        QCOMPARE(board->focusChild(), board->child(p));
        QVERIFY(board->child(p)->state().focused);
    }
    QVERIFY(!board->child(0)->state().focused);
    // A key that leaves the cursor where it is says the tile again, as news:
    // a screen reader says nothing for a focus that does not move.
    const QString again =
        tileName(game.board().kind[135]) + QStringLiteral("、") + descriptionOf(*window, 135);
    heard().clear();
    type({Qt::Key_Right});
    QCOMPARE(newsHeard(), std::vector<QString>{again});
    heard().clear();
    type({Qt::Key_End});
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QCOMPARE(newsHeard(), std::vector<QString>{again});
#else
    // Before 6.8 the news holds the focus: the key brings it back to the tile.
    QCOMPARE(heardOf(QAccessible::Focus).size(), size_t(1));
    QCOMPARE(heardOf(QAccessible::Focus)[0].role, QAccessible::ListItem);
    QCOMPARE(heardOf(QAccessible::Focus)[0].name, tileName(game.board().kind[135]));
#endif
    QVERIFY(board->child(135)->state().focused);

    // Back from a dialog, the focus returns to the cursor's tile, and is told
    // again when the board had lost it to the dialog.
    bool boardLostFocus = false;
    ModalAnswerer answerer([&](QWidget* dialog) {
        boardLostFocus = !window->board()->hasFocus();
        clickButton(dialog, "OK");
    });
    window->action(MenuItem::about)->trigger();
    QVERIFY(answerer.answered());
    // A desktop hands the activation back when the dialog closes; the test's
    // X server has no window manager to do it.
    window->activateWindow();
    QTRY_VERIFY(window->board()->hasFocus());
    QTRY_COMPARE(board->focusChild(), board->child(135));
    if (boardLostFocus) {
        QTRY_VERIFY(!heardOf(QAccessible::Focus).empty() &&
                    heardOf(QAccessible::Focus).back().name == tileName(game.board().kind[135]));
    }
}

void BoardAccessibleTest::removalShrinksTheTreeAndIsAnnounced() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    const Game& game = window->game();
    // A fixed deal: no test hangs on the random first one.
    chooseGameNumber(*window, 5);
    heard().clear();
    const auto [a, b] = firstPair(game);
    const QString name = tileName(game.board().kind[a]);
    QVERIFY(pressByKeys(*window, a));
    QVERIFY(walkTo(*window, b));
    heard().clear();
    type({Qt::Key_Space});

    QAccessibleInterface* board = boardOf(*window);
    QCOMPARE(tilesListed(board), 134);
    const std::vector<Heard> gone = tilesHeardOf(QAccessible::ObjectDestroyed);
    QCOMPARE(gone.size(), size_t(2));
    QCOMPARE(gone[0].name, name);
    QCOMPARE(gone[1].name, name);
    QVERIFY2(board->text(QAccessible::Description)
                 .startsWith(name + QStringLiteral("の組を取りました。残り134枚")),
             qPrintable(board->text(QAccessible::Description)));
    // The change is spoken once, as news, not as a change of description too.
    QVERIFY(heardOf(QAccessible::DescriptionChanged).empty());
    // The news: the pair, the tiles and pairs left, then the tile the cursor
    // moved to; no other focus.
    const std::vector<QString> news = newsHeard();
    QCOMPARE(news.size(), size_t(1));
    QVERIFY(heardOf(QAccessible::Focus).size() <= 1);
    const QString cursorTile = tileName(game.board().kind[cursorOf(*window)]);
    QVERIFY2(news[0].startsWith(name + QStringLiteral("の組を取りました。残り134枚、取れる組")),
             qPrintable(news[0]));
    QVERIFY2(news[0].contains(QStringLiteral("。") + cursorTile + QStringLiteral("、")),
             qPrintable(news[0]));
    const int at = cursorOf(*window);
    QVERIFY2(news[0].endsWith(QStringLiteral("%1段目、%2行目、%3列目")
                                  .arg(layerOf(at) + 1)
                                  .arg(layerRowOf(at) + 1)
                                  .arg(columnOf(at) + 1)),
             qPrintable(news[0]));

    // Undo brings the two back into the tree.
    heard().clear();
    type({Qt::Key_F2});
    QCOMPARE(tilesListed(board), 136);
    QCOMPARE(tilesHeardOf(QAccessible::ObjectCreated).size(), size_t(2));
    QVERIFY(!board->text(QAccessible::Description).contains(QStringLiteral("取りました")));
    QCOMPARE(newsHeard().size(), size_t(1));
    QVERIFY(newsHeard().back().startsWith(QStringLiteral("一手戻しました。残り136枚、取れる組")));
}

// One object per position for the board's lifetime: a reference held across
// a removal and its undo still answers as the same tile, and so does the one
// that came back.
void BoardAccessibleTest::tileObjectsLastTheBoardsLifetime() {
    auto window = openListenedWindow();
    const Game& game = window->game();
    const auto [a, b] = firstPair(game);
    QAccessibleInterface* held = tileOf(*window, a);
    const QAccessible::Id id = QAccessible::uniqueId(held);
    const QString name = held->text(QAccessible::Name);
    clickTile(*window, a);
    clickTile(*window, b);
    QCOMPARE(tilesListed(boardOf(*window)), 134);
    // Objects made for other positions meanwhile take no freed id.
    for (int index = 0; index < 134; ++index)
        QVERIFY(QAccessible::uniqueId(boardOf(*window)->child(index)) != id);
    QVERIFY(held->isValid());
    QCOMPARE(held->text(QAccessible::Name), name);
    QVERIFY(held->state().invisible);
    QCOMPARE(boardOf(*window)->indexOfChild(held), -1);
    window->action(MenuItem::undo)->trigger();
    QCOMPARE(tileOf(*window, a), held);
    QCOMPARE(QAccessible::uniqueId(tileOf(*window, a)), id);
    QVERIFY(!held->state().invisible);
}

// Space on a blocked tile tells why it cannot be taken, as its description
// does; the say key tells the board's state.
void BoardAccessibleTest::blockedTileAndSayKeyAreSpoken() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto window = openListenedWindow();
    const Game& game = window->game();
    // Position 0 is always covered: a tile of the second layer rests on it.
    QVERIFY(walkTo(*window, 0));
    const QString above = tileName(game.board().kind[48]);
    QVERIFY2(descriptionOf(*window, 0).startsWith(QStringLiteral("取れない、上に") + above),
             qPrintable(descriptionOf(*window, 0)));
    heard().clear();
    QTest::keyPress(window->board(), Qt::Key_Space);
    const std::vector<QString> why = newsHeard();
    QCOMPARE(why.size(), size_t(1));
    QCOMPARE(why[0], tileName(game.board().kind[0]) + QStringLiteral("は取れません。上に") + above +
                         QStringLiteral("。"));
    QTest::keyRelease(window->board(), Qt::Key_Space);

    // Position 8, the bottom layer's second row, first column, carries two:
    // the second layer's first tiles of its first and second rows, 48 and 56.
    QVERIFY2(descriptionOf(*window, 8)
                 .startsWith(QStringLiteral("取れない、上に") + above + QStringLiteral("と") +
                             tileName(game.board().kind[56]) + QStringLiteral("、1段目")),
             qPrintable(descriptionOf(*window, 8)));

    // Position 89, on the third layer, is held from both sides and covered
    // by nothing while its neighbours 88 and 90 lie.
    QVERIFY(descriptionOf(*window, 89).startsWith(QStringLiteral("取れない、左右ふさがり、")));

    heard().clear();
    type({Qt::Key_S});
    const std::vector<QString> state = newsHeard();
    QCOMPARE(state.size(), size_t(1));
    QVERIFY2(state[0].startsWith(QStringLiteral("残り136枚、取れる組")), qPrintable(state[0]));
    window->action(MenuItem::hints)->trigger();
    heard().clear();
    type({Qt::Key_S});
    int marked = 0;
    for (int p = 0; p < kTiles; ++p) marked += game.marked(p) ? 1 : 0;
    QCOMPARE(newsHeard().size(), size_t(1));
    QVERIFY(newsHeard().back().contains(QStringLiteral("。ヒント%1枚。").arg(marked)));
}

// The dialogs' messages are their descriptions, which a screen reader reads
// when a dialog opens; the answers of the congratulations say what they do.
void BoardAccessibleTest::dialogsDescribeTheirMessages() {
    auto window = openListenedWindow();
    QString version;
    ModalAnswerer answerer([&](QWidget* dialog) {
        version = dialog->accessibleDescription();
        clickButton(dialog, "OK");
    });
    window->action(MenuItem::about)->trigger();
    QVERIFY(answerer.answered());
    QCOMPARE(version, QStringLiteral("全10000面、どの面も必ず解けます。"));
}

void BoardAccessibleTest::stalemateIsAnnouncedBeforeTheNotice() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    // The first game number that the simple player gets stuck in.
    int number = 0;
    std::vector<int> picks;
    while (picks.empty() && number < 10000) picks = picksUntilStuck(numberedGame(++number));
    QVERIFY(!picks.empty());
    heard().clear();
    chooseGameNumber(*window, number);
    // The chosen game's news waits for the window to take the focus back
    // from the dialog; it is told before the first pick.
    const QString chosen = QStringLiteral("ゲーム%1番。").arg(number);
    QTRY_VERIFY(!newsHeard().empty() && newsHeard().back().startsWith(chosen));
    // And it ends with the deal's difficulty grade, 1 to 5.
    QVERIFY2(newsHeard().back().contains(QRegularExpression(QStringLiteral("難易度[1-5]。$"))),
             qPrintable(newsHeard().back()));

    QString toldBeforeTheNotice, boardBeforeTheNotice, noticeSays, noticeShows;
    ModalAnswerer answerer([&](QWidget* dialog) {
        if (!newsHeard().empty()) toldBeforeTheNotice = newsHeard().back();
        boardBeforeTheNotice = boardOf(*window)->text(QAccessible::Description);
        noticeSays = dialog->accessibleDescription();
        noticeShows = dialog->findChild<QLabel*>("messageLabel")->text();
        clickButton(dialog, "OK");
    });
    heard().clear();
    for (int p : picks) clickTile(*window, p);
    QVERIFY(answerer.answered());
    // The notice takes the focus at once and a screen reader drops what was
    // said just before: the notice itself tells the pair taken and the
    // tiles left, and shows only its message.
    const QString last = tileName(numberedGame(number).board().kind[picks.back()]);
    QCOMPARE(toldBeforeTheNotice, last + QStringLiteral("を選びました。"));
    QCOMPARE(noticeSays,
             last + QStringLiteral("の組を取りました。残り%1枚。").arg(136 - picks.size()) +
                 QStringLiteral("もう取れません。Ｆ２キーで戻してください。"));
    QCOMPARE(noticeShows, QStringLiteral("もう取れません。Ｆ２キーで戻してください。"));
    QVERIFY2(boardBeforeTheNotice.contains(QStringLiteral("手詰まりです。残り")),
             qPrintable(boardBeforeTheNotice));
    QVERIFY(boardBeforeTheNotice.contains(QStringLiteral("取れる組0")));
}

void BoardAccessibleTest::winAndDemonstrationAreTold() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    QAccessibleInterface* board = boardOf(*window);
    heard().clear();
    window->action(MenuItem::demonstration)->trigger();
    QVERIFY(board->text(QAccessible::Description).endsWith(QStringLiteral("、正解例の表示中")));
    const QString next =
        tileName(window->game().board().kind[window->game().demonstrationPair().first]);
    QCOMPARE(newsHeard().size(), size_t(1));
    QVERIFY(newsHeard().back().startsWith(QStringLiteral("正解例を表示します。次は") + next +
                                          QStringLiteral("の組。")));
    window->action(MenuItem::backToStart)->trigger();
    QVERIFY(!board->text(QAccessible::Description).contains(QStringLiteral("正解例")));

    heard().clear();
    playSolution(*window);
    QVERIFY(window->game().replaying());
    QCOMPARE(tilesListed(board), 0);
    QCOMPARE(board->text(QAccessible::Description), QStringLiteral("すべて取りました。リプレイ中"));
    QVERIFY(!newsHeard().empty());
    QVERIFY(newsHeard().back().startsWith(
        QStringLiteral("すべて取りました。勝ちです。リプレイを始めます。")));
    // The replayed tiles come back into the tree, and take no presses.
    QTRY_VERIFY(tilesListed(board) >= 4);
    QVERIFY(board->child(0)->state().disabled);
    // The replay shows tiles no longer in play: none can be taken or not.
    for (int index = 0; index < board->childCount(); ++index) {
        const QString description = board->child(index)->text(QAccessible::Description);
        QVERIFY2(!description.contains(QStringLiteral("取れ")), qPrintable(description));
    }
    QCOMPARE(board->text(QAccessible::Description), QStringLiteral("すべて取りました。リプレイ中"));
    window->findChild<QTimer*>("replayTimer")->stop();
}

// Each change's news in the README's words, played with the mouse (whose
// news is never followed by the keyboard cursor's tile).
void BoardAccessibleTest::newsIsTheReadmesSentences() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    const Game& game = window->game();
    const auto [a, b] = firstPair(game);
    QWidget* board = window->board();
    struct Row {
        const char* what;
        std::function<void()> act;
        // What is heard, read after the act (the counts are those after it).
        std::function<std::vector<QString>()> heard;
    };
    const QString kind = nameAt(game, a);
    const Row rows[] = {
        {"a pick names the tile picked", [&] { clickTile(*window, a); },
         [&] { return std::vector{kind + QStringLiteral("を選びました。")}; }},
        {"deselected", [&] { clickTile(*window, a); },
         [&] { return std::vector{kind + QStringLiteral("の選択を外しました。")}; }},
        {"a blocked tile pressed",
         [&] { QTest::mousePress(board, Qt::LeftButton, {}, clickPoint(game, 0)); },
         [&] {
             return std::vector{nameAt(game, 0) + QStringLiteral("は取れません。上に") +
                                nameAt(game, 48) + QStringLiteral("。")};
         }},
        {"and let go", [&] { QTest::mouseRelease(board, Qt::LeftButton, {}, clickPoint(game, 0)); },
         [&] { return std::vector<QString>{}; }},
        {"a pair taken",
         [&] {
             clickTile(*window, a);
             clickTile(*window, b);
         },
         [&] {
             return std::vector{kind + QStringLiteral("を選びました。"),
                                kind + QStringLiteral("の組を取りました。") + countsOf(game)};
         }},
        {"hints", [&] { QTest::keyClick(window.get(), Qt::Key_F3); },
         [&] { return std::vector{QStringLiteral("ヒント%1枚。").arg(hintedTiles(game))}; }},
        {"hints off", [&] { QTest::keyClick(window.get(), Qt::Key_F3); },
         [&] { return std::vector{QStringLiteral("ヒントを消しました。")}; }},
        {"undo", [&] { QTest::keyClick(window.get(), Qt::Key_F2); },
         [&] { return std::vector{QStringLiteral("一手戻しました。") + countsOf(game)}; }},
        {"back to start",
         [&] {
             clickTile(*window, a);
             clickTile(*window, b);
             heard().clear();
             window->action(MenuItem::backToStart)->trigger();
         },
         [&] { return std::vector{QStringLiteral("最初に戻しました。") + countsOf(game)}; }},
        {"a new game", [&] { window->action(MenuItem::newGame)->trigger(); },
         [&] {
             return std::vector{
                 QStringLiteral("ゲーム%1番。").arg(game.gameNumber()) + countsOf(game) +
                 QStringLiteral("難易度%1。").arg(difficultyOf(game.gameNumber()).grade)};
         }},
    };
    for (const Row& row : rows) {
        heard().clear();
        row.act();
        QCOMPARE_EQ(newsHeard(), row.heard());
        Q_UNUSED(row.what);
    }
}

// The demonstration takes the recorded clearing order from its end: each
// press tells the pair it took and the next one, the last press its pair.
void BoardAccessibleTest::demonstrationNewsNamesEveryPair() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    const Game& game = window->game();
    const auto& steps = game.deal().steps;
    const auto kindOf = [&](int step) { return nameAt(game, steps[step].first); };
    heard().clear();
    window->action(MenuItem::demonstration)->trigger();
    QCOMPARE(newsHeard(), std::vector{QStringLiteral("正解例を表示します。次は") +
                                      kindOf(kPairs - 1) + QStringLiteral("の組。")});
    for (int step = kPairs - 1; step >= 0; --step) {
        heard().clear();
        clickTile(*window, steps[step].first);
        QString told = kindOf(step) + QStringLiteral("の組を取りました。");
        if (step > 0) told += QStringLiteral("次は") + kindOf(step - 1) + QStringLiteral("の組。");
        QCOMPARE(newsHeard(), std::vector{told});
    }
    QCOMPARE(game.remaining(), 0);
}

// A screen reader ignores what a window that is not active says: news that
// comes meanwhile waits for the window to be active again.
void BoardAccessibleTest::newsWaitsForTheActiveWindow() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    QWidget other;
    other.setGeometry(0, 0, 100, 100);
    other.show();
    other.activateWindow();
    QTRY_VERIFY(!window->isActiveWindow());
    heard().clear();
    window->action(MenuItem::hints)->trigger();
    QVERIFY(newsHeard().empty());
    window->activateWindow();
    QTRY_VERIFY(window->isActiveWindow());
    QTRY_COMPARE(newsHeard().size(), size_t(1));
    QCOMPARE(newsHeard()[0], QStringLiteral("ヒント%1枚。").arg(hintedTiles(window->game())));
}

// A key with nothing to do says so; a move that leaves the cursor says the
// tile again.
void BoardAccessibleTest::everyKeyAnswers() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    const Game& game = window->game();
    type({Qt::Key_Home});
    const auto saysOnly = [&](Key key, const QString& words) {
        heard().clear();
        type(key);
        return newsHeard() == std::vector{words};
    };
    QVERIFY(saysOnly({Qt::Key_Home},
                     nameAt(game, 0) + QStringLiteral("、") + descriptionOf(*window, 0)));
    QVERIFY(saysOnly({Qt::Key_P}, QStringLiteral("選んだ牌はありません。")));
    QVERIFY(saysOnly({Qt::Key_F2}, QStringLiteral("戻せる手はありません。")));

    // A free tile the only one of its kind that is free.
    const std::array<int, kKinds + 1> free = freeOfEachKind(game);
    int lone = 0;
    while (!(game.board().present[lone] && isFree(game.board(), lone) &&
             free[game.board().kind[lone]] == 1))
        ++lone;
    QVERIFY(pressByKeys(*window, lone));
    QVERIFY(saysOnly({Qt::Key_P}, QStringLiteral("ほかに取れる") + nameAt(game, lone) +
                                      QStringLiteral("はありません。")));
    type({Qt::Key_Space});

    window->action(MenuItem::demonstration)->trigger();
    QVERIFY(saysOnly({Qt::Key_F3}, QStringLiteral("正解例の表示中はヒントを出せません。")));
    type({Qt::Key_Space});
    QCOMPARE(game.remaining(), 134);
    QVERIFY(saysOnly({Qt::Key_F2}, QStringLiteral("正解例の表示中は戻せません。")));
}

// K tells where the other tiles of the cursor's kind lie, N and Shift+N walk
// among them, blocked ones too; F lands on free tiles only and does not say
// that each can be taken.
void BoardAccessibleTest::kindKeysShowTheOtherTilesOfTheKind() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    const Game& game = window->game();
    // A deal where the kind of position 0 (always covered) has free and
    // blocked tiles among its other three.
    const auto othersOf = [](const Game& g) {
        std::vector<int> others;
        for (int p = 1; p < kTiles; ++p)
            if (g.board().kind[p] == g.board().kind[0]) others.push_back(p);
        return others;
    };
    const auto freeAmong = [](const Game& g, const std::vector<int>& tiles) {
        return std::count_if(tiles.begin(), tiles.end(),
                             [&](int p) { return isFree(g.board(), p); });
    };
    int number = 1;
    for (; number < 10000; ++number) {
        const Game g = numberedGame(number);
        const auto free = freeAmong(g, othersOf(g));
        if (free > 0 && free < 3) break;
    }
    chooseGameNumber(*window, number);
    QVERIFY(walkTo(*window, 0));
    const std::vector<int> others = othersOf(game);
    QCOMPARE(others.size(), size_t(3));
    // K: the free ones where they lie, in reading order, the blocked counted.
    const auto place = [](int p) {
        return QStringLiteral("%1段目、%2行目、%3列目")
            .arg(layerOf(p) + 1)
            .arg(layerRowOf(p) + 1)
            .arg(columnOf(p) + 1);
    };
    QString told = QStringLiteral("ほかの%1%2枚。").arg(nameAt(game, 0)).arg(3);
    for (int p : others)
        if (isFree(game.board(), p))
            told += QStringLiteral("取れる、") + place(p) + QStringLiteral("。");
    told += QStringLiteral("取れない%1枚。").arg(3 - freeAmong(game, others));
    heard().clear();
    type({Qt::Key_K});
    QCOMPARE(newsHeard(), std::vector{told});
    // Pressed again, the same again; Shift+K, each with its description.
    heard().clear();
    type({Qt::Key_K});
    QCOMPARE(newsHeard(), std::vector{told});
    QString full = QStringLiteral("ほかの%1%2枚。").arg(nameAt(game, 0)).arg(3);
    for (int p : others) full += descriptionOf(*window, p) + QStringLiteral("。");
    heard().clear();
    type({Qt::Key_K, Qt::ShiftModifier});
    QCOMPARE(newsHeard(), std::vector{full});

    for (int p : {others[0], others[1], others[2], 0, others[2]}) {
        const bool back = p == others[2] && cursorOf(*window) == 0;
        type(back ? Key{Qt::Key_N, Qt::ShiftModifier} : Key{Qt::Key_N});
        QCOMPARE(cursorOf(*window), p);
    }

    // F lands on free tiles: each says whether another free tile of its kind
    // lies, and where it lies only when one does.
    int landed = kNoTile;
    for (int seen = 0; seen < 2 * kTiles; ++seen) {
        type({Qt::Key_F});
        landed = cursorOf(*window);
        QVERIFY(isFree(game.board(), landed));
        const QString description = descriptionOf(*window, landed);
        const bool partner = freeOfEachKind(game)[game.board().kind[landed]] >= 2;
        QVERIFY2(!description.contains(QStringLiteral("取れ")), qPrintable(description));
        if (partner)
            QVERIFY2(description.startsWith(QStringLiteral("相手あり、")) &&
                         description.endsWith(QStringLiteral("列目")),
                     qPrintable(description));
        else
            QCOMPARE(description, QStringLiteral("相手なし"));
        if (partner && seen > kTiles) break;
    }
    type({Qt::Key_Left});
    type({Qt::Key_Right});
    if (cursorOf(*window) == landed)
        QVERIFY(descriptionOf(*window, landed).startsWith(QStringLiteral("取れる、")));
}

// The pair that loses the deal says so once; the board's description and S
// say it while it holds; C, Ctrl+B and Ctrl+Y answer for the lost board.
void BoardAccessibleTest::lossIsToldOnceAndKeptInTheState() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    const Game& game = window->game();
    int number = 0;
    std::vector<int> picks;
    while (picks.empty() && number < 1000) picks = picksToLossWithAPairLeft(numberedGame(++number));
    QVERIFY(!picks.empty());
    chooseGameNumber(*window, number);
    QVERIFY(walkTo(*window, 0));
    const size_t n = picks.size();
    for (size_t i = 0; i + 2 < n; ++i) clickTile(*window, picks[i]);
    // Every pair of the tile picked now loses the deal.
    QVERIFY(pressByKeys(*window, picks[n - 2]));
    heard().clear();
    type({Qt::Key_C});
    QCOMPARE(newsHeard(), std::vector{QStringLiteral("選んだ牌を取ると解けなくなります。")});
    QVERIFY(pressByKeys(*window, picks[n - 1]));
    const QString lost =
        nameAt(game, picks[n - 1]) + QStringLiteral("の組を取りました。もう解けません。");
    QVERIFY(!newsHeard().empty());
    QVERIFY2(newsHeard().back().startsWith(lost), qPrintable(newsHeard().back()));
    QVERIFY(game.lossShown());

    // The next pair: the deal is still lost. The news does not say it again;
    // the line, the board's description and S do.
    const auto [p, q] = lowestPair(game.board());
    heard().clear();
    QVERIFY(pressByKeys(*window, p));
    QVERIFY(pressByKeys(*window, q));
    QVERIFY(!newsHeard().empty());
    QVERIFY2(
        newsHeard().back().startsWith(nameAt(game, q) + QStringLiteral("の組を取りました。残り")),
        qPrintable(newsHeard().back()));
    const auto* line = window->findChild<QLabel*>(QStringLiteral("lossLine"));
    QVERIFY(line && line->isVisible());
    QVERIFY2(boardOf(*window)
                 ->text(QAccessible::Description)
                 .contains(QStringLiteral("、もう解けません")),
             qPrintable(boardOf(*window)->text(QAccessible::Description)));
    heard().clear();
    type({Qt::Key_S});
    QCOMPARE(newsHeard().size(), size_t(1));
    QVERIFY2(newsHeard()[0].startsWith(countsOf(game) + QStringLiteral("もう解けません。")),
             qPrintable(newsHeard()[0]));
    heard().clear();
    type({Qt::Key_C});
    QCOMPARE(newsHeard(), std::vector{QStringLiteral("この盤面はもう解けません。")});

    // Ctrl+B back to the board before the losing pair; again, it answers.
    heard().clear();
    type({Qt::Key_B, Qt::ControlModifier});
    QCOMPARE(game.remaining(), kTiles - int(n - 2));
    QVERIFY(!newsHeard().empty());
    QVERIFY(newsHeard().back().startsWith(QStringLiteral("解ける所まで戻しました。")));
    QVERIFY(
        !boardOf(*window)->text(QAccessible::Description).contains(QStringLiteral("解けません")));
    heard().clear();
    type({Qt::Key_B, Qt::ControlModifier});
    QCOMPARE(newsHeard(), std::vector{QStringLiteral("まだ解けます。")});
    // Redo takes the losing pair again, and tells it.
    heard().clear();
    type({Qt::Key_Y, Qt::ControlModifier});
    QCOMPARE(game.remaining(), kTiles - int(n));
    QVERIFY(!newsHeard().empty());
    QVERIFY2(newsHeard().back().startsWith(lost), qPrintable(newsHeard().back()));
    type({Qt::Key_Y, Qt::ControlModifier});
    heard().clear();
    type({Qt::Key_Y, Qt::ControlModifier});
    QCOMPARE(newsHeard(), std::vector{QStringLiteral("進める手はありません。")});
}

// C takes the cursor to a tile of a pair that keeps the deal clearable, then
// to its partner, each said as such; the pair is taken by Space as always.
void BoardAccessibleTest::clearingKeyLeadsToAPairThatKeepsTheDeal() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    const Game& game = window->game();
    std::vector<int> taken;
    for (int pair = 0; pair < 3; ++pair) {
        for (int pick = 0; pick < 2; ++pick) {
            type({Qt::Key_C});
            const int p = cursorOf(*window);
            QVERIFY(isFree(game.board(), p));
            const QString description = descriptionOf(*window, p);
            QVERIFY2(description.startsWith(QStringLiteral("解ける組、")) &&
                         !description.contains(QStringLiteral("取れる")),
                     qPrintable(description));
            taken.push_back(p);
            type({Qt::Key_Space});
        }
        QCOMPARE(game.board().kind[taken[2 * pair]], game.board().kind[taken[2 * pair + 1]]);
        QCOMPARE(game.remaining(), 134 - 2 * pair);
    }
}

// Before Qt 6.8 news takes the focus on a label: two mouse pairs clicked
// quickly give four news, each on a label the screen reader has not seen, so
// that one it skips never leaves the next on the label it last presented.
void BoardAccessibleTest::quickNewsTakesLabelsNeverSeenBefore() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QSKIP("news goes out as announcements");
#endif
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    const auto& steps = window->game().deal().steps;
    heard().clear();
    for (int step : {kPairs - 1, kPairs - 2}) {
        clickTile(*window, steps[step].first);
        clickTile(*window, steps[step].second);
    }
    std::vector<QAccessible::Id> labels;
    for (const Heard& h : heardOf(QAccessible::Focus))
        if (h.role == QAccessible::Paragraph) labels.push_back(h.id);
    QCOMPARE(labels.size(), size_t(4));
    QCOMPARE(std::set(labels.begin(), labels.end()).size(), size_t(4));
    // The labels after the tiles, the four news among them, each still
    // there to be read by a screen reader that comes to it late.
    QAccessibleInterface* board = boardOf(*window);
    QCOMPARE(board->childCount(), 132 + BoardAccessibility::kNewsLabels);
    std::set<QAccessible::Id> listed;
    for (int index = 132; index < board->childCount(); ++index)
        listed.insert(QAccessible::uniqueId(board->child(index)));
    for (QAccessible::Id label : labels) QVERIFY(listed.count(label));
}

// During the win replay the Game menu's keys cannot act: each says so.
void BoardAccessibleTest::theReplayAnswersTheMenusKeys() {
    NEEDS_ASSISTIVE_TECHNOLOGY();
    auto& window = window_;
    playSolution(*window);
    QVERIFY(window->game().replaying());
    for (Key key : {Key{Qt::Key_F2}, Key{Qt::Key_F3}}) {
        heard().clear();
        type(key);
        QVERIFY2(newsHeard() == std::vector{QStringLiteral("リプレイ中は使えません。")},
                 qPrintable(QKeySequence(key.key | key.modifiers).toString()));
    }
    // The tiles it shows are taken already: the clearing key finds none.
    heard().clear();
    type({Qt::Key_C});
    QCOMPARE(newsHeard(), std::vector{QStringLiteral("牌がありません。")});
    window->findChild<QTimer*>("replayTimer")->stop();
}

int main(int argc, char* argv[]) {
    useWholeScaleFactors();
    QApplication app(argc, argv);
    BoardAccessibleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "board_accessible_test.moc"
