// The table of boards a search has proved unclearable.
//
// It is kept per thread and reused from search to search: a generation
// number marks which entries belong to the deal under way (the same kinds at
// every position), so starting one costs nothing, and the searches of one
// deal, one after another as play meets them, share what they proved. Its memory comes zeroed from
// the system and is touched only where entries land, so the first search in a process pays for a
// few pages, not for clearing the whole table. When a probe finds no room, an entry is overwritten;
// losing an entry costs only time, since the board is then searched again.
#pragma once

#include "tiles.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace kolvash::solving {

// A board and whatever else the search has settled about it.
using Key = std::array<uint64_t, 5>;

class Memo {
public:
    // A search of a board dealt `kinds`: what earlier searches of boards
    // dealt the same kinds proved stays, since it is a fact about the kinds,
    // the tiles present and the pairings chosen alone.
    void startSearch(const std::array<int8_t, kTiles>& kinds);
    bool knownUnclearable(const Key& board) const;
    void markUnclearable(const Key& board);

private:
    struct Entry {
        Key board;
        uint32_t generation = 0;
    };
    size_t slotOf(const Key& board) const;
    void allocate();

    struct Release {
        void operator()(Entry* entries) const;
    };
    std::unique_ptr<Entry[], Release> entries_;
    uint32_t generation_ = 0;
    std::array<int8_t, kTiles> kinds_{};
};

Memo& threadMemo();

} // namespace kolvash::solving
