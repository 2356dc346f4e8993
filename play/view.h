// What the window shows of a game: how each tile looks, the peeked tile, the
// menu entries, and what a step of play needs of the window before it can go
// on.
#pragma once

#include <cstdint>

namespace kolvash {

// The three looks of a tile face: plain, marked by a hint (light green), and
// highlighted (light yellow: selected, shown by the demonstration, or replayed).
enum class Face : uint8_t { plain, hinted, highlighted };
inline constexpr int kFaces = 3;

// One tile's view; the kind it shows is the board's kind at its position.
struct TileView {
    Face face = Face::plain;
    bool visible = true;
    bool enabled = true;
    friend bool operator==(const TileView&, const TileView&) = default;
};

// A blocked, partly covered tile shown whole above every other tile while the
// mouse button is held on it. It keeps the picture the tile's view showed when
// the button went down (its kind and face) until the button is released,
// whatever the board shows meanwhile (a new deal included).
struct Peek {
    int position = 0;
    int kind = 0;
    Face face = Face::plain;
};

// The menu entries a player can reach, in menu order: the Game drop-down
// (gameMenu) and its entries, the version command on the menu bar itself
// (about), then the drop-down of the commands the game added (moreMenu).
enum class MenuItem : uint8_t {
    gameMenu,
    newGame,
    chooseGame,
    backToStart,
    undo,
    hints,
    demonstration,
    quit,
    about,
    moreMenu,
    redo,
    backToClearable,
    lossWarning,
    records,
};
inline constexpr int kMenuItems = 14;

// The drop-down that holds an entry; about and the drop-downs themselves sit
// on the menu bar.
constexpr MenuItem dropDownOf(MenuItem item) {
    switch (item) {
    case MenuItem::newGame:
    case MenuItem::chooseGame:
    case MenuItem::backToStart:
    case MenuItem::undo:
    case MenuItem::hints:
    case MenuItem::demonstration:
    case MenuItem::quit:
        return MenuItem::gameMenu;
    case MenuItem::redo:
    case MenuItem::backToClearable:
    case MenuItem::lossWarning:
    case MenuItem::records:
        return MenuItem::moreMenu;
    default:
        return item;
    }
}

// What a step of play needs of the window before it can go on.
enum class Notice : uint8_t {
    none,
    // Beep and show the stalemate notice; when it closes, call
    // Game::stalemateClosed().
    stalemate,
    // Beep and show the congratulations: "はい" or its close button calls
    // Game::congratulationsAccepted(), "いいえ" ends the program.
    congratulations,
};

} // namespace kolvash
