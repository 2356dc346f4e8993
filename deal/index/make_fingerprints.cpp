// Writes the table of every deal's fingerprint, in deal order, that the
// deal index is compiled with: dealing all of them takes about a second,
// too long for a question asked in play.
// Run: kolvash_make_fingerprints OUTPUT
#include "deal_index.h"
#include "random.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kolvash_make_fingerprints OUTPUT\n");
        return 2;
    }
    FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) return 1;
    std::fprintf(out, "// Written by kolvash_make_fingerprints: deal 1 first.\n");
    for (int game = 1; game <= kolvash::kLastGame; ++game)
        std::fprintf(out, "%uu,\n", kolvash::fingerprintOf(kolvash::dealGame(game).kinds));
    return std::fclose(out) == 0 ? 0 : 1;
}
