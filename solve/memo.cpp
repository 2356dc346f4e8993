#include "memo.h"

#include <cstdlib>
#include <new>

namespace kolvash::solving {
namespace {

constexpr size_t kSlots = size_t{1} << 18;
constexpr size_t kProbes = 8;

} // namespace

// calloc rather than a vector: a vector writes every entry at once (12 MB,
// milliseconds on the first decision), while calloc's large blocks come as
// zero pages mapped on first touch. An Entry is an aggregate, so the block
// holds Entry objects as soon as it exists. The table is taken from the
// system only when the first board is marked: a search that proves nothing
// unclearable never needs it.
void Memo::allocate() {
    entries_.reset(static_cast<Entry*>(std::calloc(kSlots, sizeof(Entry))));
    if (!entries_) throw std::bad_alloc();
}

void Memo::Release::operator()(Entry* entries) const {
    std::free(entries);
}

void Memo::startSearch(const std::array<int8_t, kTiles>& kinds) {
    if (generation_ != 0 && kinds == kinds_) return;
    kinds_ = kinds;
    if (++generation_ != 0) return;
    // The generation wrapped: old entries could pass for new ones.
    if (entries_)
        for (size_t i = 0; i < kSlots; ++i) entries_[i].generation = 0;
    generation_ = 1;
}

size_t Memo::slotOf(const Key& board) const {
    uint64_t h = 0;
    for (const uint64_t word : board) {
        h ^= word * 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
        h ^= h >> 29;
    }
    return static_cast<size_t>(h) & (kSlots - 1);
}

bool Memo::knownUnclearable(const Key& board) const {
    if (!entries_) return false;
    const size_t first = slotOf(board);
    for (size_t i = 0; i < kProbes; ++i) {
        const Entry& entry = entries_[(first + i) & (kSlots - 1)];
        if (entry.generation != generation_) return false;
        if (entry.board == board) return true;
    }
    return false;
}

void Memo::markUnclearable(const Key& board) {
    if (!entries_) allocate();
    const size_t first = slotOf(board);
    for (size_t i = 0; i < kProbes; ++i) {
        Entry& entry = entries_[(first + i) & (kSlots - 1)];
        if (entry.generation != generation_ || entry.board == board) {
            entry = {board, generation_};
            return;
        }
    }
    entries_[first] = {board, generation_};
}

Memo& threadMemo() {
    thread_local Memo memo;
    return memo;
}

} // namespace kolvash::solving
