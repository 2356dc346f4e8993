// The game: every piece of state the main window shows, and every operation a
// player can reach, in the order the rules give.
//
// The window owns no rules. After each call it reads `views()`, `overlay()`,
// the menu state, the background and the caption, and draws them; each mouse
// event, menu command and timer tick maps to one call here. The game keeps no
// timers and calls nothing back: where an operation needs the window system
// part-way (a beep and a modal notice), it stops and returns a Request; the
// window shows the dialog and then calls the matching continuation, which
// runs the remaining steps.
#pragma once

#include "board.h"
#include "deal.h"
#include "random.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kolvash {

// The three picture sets: plain, hint-marked (light green) and highlighted
// (light yellow: selected, demonstrated or replayed).
enum class PictureSet : uint8_t { pai, gai, yai };

// What one tile view shows. kind 0 means no picture yet.
struct TileView {
    PictureSet set = PictureSet::pai;
    int16_t kind = 0;
    bool visible = true;
    bool enabled = true;
};

// The peek overlay: the whole face of a partly covered blocked tile, drawn
// above every tile view while the mouse button is held.
struct Overlay {
    PictureSet set = PictureSet::pai;
    int16_t kind = 0;
    int left = 0;
    int top = 0;
    bool visible = false;
};

struct Colour {
    uint8_t red, green, blue;
    friend bool operator==(const Colour&, const Colour&) = default;
};
inline constexpr Colour kPlayGreen{0, 192, 0};
inline constexpr Colour kDemoGrey{128, 128, 128};

// Menu entries in menu order (separators left out). mnuGame is the Game
// drop-down, mnuVer the command on the menu bar.
enum MenuItem : uint8_t { mnuGame, mnuNew, gsel, mnuRet, mnuRet1, mnuHint, mnuKai, mnuEnd, mnuVer };
inline constexpr int kMenuItems = 9;

inline constexpr std::string_view kShowHints = "ヒントの表示(&H)";
inline constexpr std::string_view kHideHints = "ヒントを消す(&H)";

// What an operation needs of the window system before it can go on.
enum class Request : uint8_t {
    none,
    // Beep, then show the stalemate notice modally; when it closes, call
    // stalemateClosed().
    stalemate,
    // Beep, then show the congratulations modally; "はい" or its close button
    // calls congratulationsClosed(), "いいえ" ends the program.
    congratulations,
};

// The number the game-number dialog's OK leaves: the longest leading decimal
// number of the text (blanks before it skipped, an optional sign, at most one
// point); its integer part when it lies in 1..10000, otherwise `current`.
int readGameNumber(std::string_view text, int current);

class Game {
public:
    // The state of a freshly created window: grey, no pictures, no caption,
    // every menu entry enabled.
    Game();

    // ---- start-up and dealing ----
    // The load handler's game steps: seed from the clock, draw the first game
    // number, deal it. (Centring the window is the window's own step.)
    void formLoad();
    // A new random game (after the win replay; mnuNewClick from the menu).
    void sinki();
    void mnuNewClick();
    // Deal gameNo afresh.
    void mazetetumu();
    // Choose game, given what the dialog gave: the text typed when OK was
    // pressed, or nothing when it was cancelled or closed.
    void gselClick(std::optional<std::string_view> okText);

    // ---- picks ----
    Request erabi(int p);
    // Mouse routing, by view index (0..135) or on the background.
    Request image1MouseDown(int p);
    Request image1DblClick(int p);
    void image1MouseUp();
    Request formMouseDown();
    Request formDblClick();
    // The rest of the pick that raised the stalemate notice.
    Request stalemateClosed();

    // ---- commands ----
    // Each command does nothing unless commandAvailable() says it can act,
    // so a shortcut key may call it at any time.
    void mnuRet1Click(); // undo one move
    void mnuRetClick();  // back to start
    void modoru();
    void mnuHintClick();
    void green();
    void mnuKaiClick();

    // ---- win replay ----
    Request timer1Timer();
    // After the congratulations closed with "はい" (or its close button).
    void congratulationsClosed();

    // Whether a menu command can act now: its entry enabled and, for the
    // Game menu's entries and their shortcut keys, the drop-down too.
    bool commandAvailable(MenuItem item) const;

    // ---- what the window shows ----
    const std::array<TileView, kTiles>& views() const { return views_; }
    const Overlay& overlay() const { return hyoji_; }
    bool menuEnabled(MenuItem item) const { return menuEnabled_[item]; }
    std::string_view hintCaption() const { return hintCaption_; }
    Colour background() const { return background_; }
    const std::string& caption() const { return caption_; }
    bool timerRunning() const { return timer1_; }

    // ---- play state, read by tests and benchmarks ----
    const Board& board() const { return board_; }
    const Construction& construction() const { return build_; }
    int gameNo() const { return gameNo_; }
    int remaining() const { return remaining_; }
    int historyAt(int i) const { return history_[i]; }
    bool awaitFirst() const { return awaitFirst_ == 1; }
    int selPos() const { return selPos_; }
    int selKind() const { return selKind_; }
    bool marked(int p) const { return marked_[p] == 1; }
    bool solutionMode() const { return solutionMode_ == 1; }
    bool hintOn() const { return hintOn_ == 1; }
    int nextA() const { return nextA_; }
    int nextB() const { return nextB_; }
    const FreeCount& freeCount() const { return freeCount_; }

private:
    // What is left of a press in the demonstration when its first pick
    // raised a notice: the second pick, and whether it also needs tiles left.
    enum class Tail : uint8_t { none, nextB, nextBWithTiles };

    void drawGameNo();
    void finishDeal();
    void showPicture(int p, PictureSet set);
    void peek(int p);
    Request removePair(int p);
    Request finishRemoval();
    bool pressable(int p) const;
    Request pickTwice(int first, Tail tail);
    Request runTail(Tail tail);
    void nextPair();
    void highlightStep(int j);
    void startReplay();
    void setMenu(MenuItem item, bool enabled) { menuEnabled_[item] = enabled; }
    void setHintCaption(std::string_view caption) { hintCaption_ = caption; }

    // Board and construction.
    Board board_;
    Construction build_;
    Random random_;
    // The game number and the dialog's answer.
    int16_t gameNo_ = 0;
    int16_t gameChosen_ = 0;
    // Play state.
    int16_t remaining_ = 0;
    std::array<int16_t, kTiles + 1> history_{};
    int16_t awaitFirst_ = 0;
    int16_t selPos_ = 0;
    int16_t selKind_ = 0;
    std::array<int16_t, kTiles> marked_{};
    FreeCount freeCount_{};
    int16_t nextA_ = 0;
    int16_t nextB_ = 0;
    int16_t solutionMode_ = 0;
    int16_t hintOn_ = 0;
    int16_t isFree_ = 0;
    Tail tail_ = Tail::none;
    // What the window shows.
    std::array<TileView, kTiles> views_{};
    Overlay hyoji_{};
    std::array<bool, kMenuItems> menuEnabled_{};
    std::string_view hintCaption_ = kShowHints;
    Colour background_ = kDemoGrey;
    std::string caption_;
    bool timer1_ = false;
};

} // namespace kolvash
