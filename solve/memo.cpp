#include "memo.h"

namespace kolvash::solving {
namespace {

constexpr size_t kSlots = size_t{1} << 18;
constexpr size_t kProbes = 8;

} // namespace

Memo::Memo() : entries_(kSlots) {}

void Memo::startSearch() {
    if (++generation_ != 0) return;
    // The generation wrapped: old entries could pass for new ones.
    for (Entry& entry : entries_) entry.generation = 0;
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
    const size_t first = slotOf(board);
    for (size_t i = 0; i < kProbes; ++i) {
        const Entry& entry = entries_[(first + i) & (kSlots - 1)];
        if (entry.generation != generation_) return false;
        if (entry.board == board) return true;
    }
    return false;
}

void Memo::markUnclearable(const Key& board) {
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
