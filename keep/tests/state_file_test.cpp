// The game file: written as the lines say, read back the same, and every
// damaged or foreign file refused with what was found.
#include "state_file.h"

#include "game.h"

#include <gtest/gtest.h>

#include <random>

namespace kolvash::keep {
namespace {

// Must stay in step with kExampleText below, which is this game written out. lostAfter counts from
// 0, so 1 names the second of the two taken pairs.
SavedGame example() {
    SavedGame game;
    game.gameNumber = 321;
    game.taken = {{12, 57}, {3, 98}};
    game.redoable = {{40, 41}};
    game.hintsShown = true;
    game.lostAfter = 1;
    game.usage = {true, 2, true, false};
    return game;
}

constexpr std::string_view kExampleText = "kolvash game 1\n"
                                          "deal 321\n"
                                          "taken 12 57 3 98\n"
                                          "redo 40 41\n"
                                          "hints 1\n"
                                          "demonstration 0\n"
                                          "lost 1\n"
                                          "used 1 2 1 0\n"
                                          "end\n";

TEST(GameFile, WritesTheLinesInTheirOrder) {
    EXPECT_EQ(gameFileText(example()), kExampleText);
}

// Between them the three games cover the optional parts: all filled, a game left at its defaults
// but for its number, and one with no redo pairs and no lost pair, whose lines are then bare keys.
TEST(GameFile, ReadsBackWhatItWrote) {
    SavedGame empty;
    empty.gameNumber = 1;
    SavedGame demonstration = example();
    demonstration.redoable.clear();
    demonstration.demonstrating = true;
    demonstration.lostAfter.reset();
    for (const SavedGame& game : {example(), empty, demonstration}) {
        const ReadGame read = readGameFile(gameFileText(game));
        ASSERT_TRUE(read.game) << read.problem;
        EXPECT_EQ(*read.game, game);
    }
    const ReadGame read = readGameFile(kExampleText);
    ASSERT_TRUE(read.game);
    EXPECT_EQ(*read.game, example());
}

TEST(GameFile, RefusesDamagedAndForeignFiles) {
    const std::string good(kExampleText);
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = good;
        // Only the first match is replaced, so the case of Windows line ends changes the header
        // line alone, which is enough for a refusal. A `from` that is not in the text makes
        // replace throw, so edits to the example must keep the pieces named below.
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
        std::string problem;
    };
    // The expected problem shows which stage refuses. Cutting 6 characters ends the text inside
    // the used line, without a line end, so splitLines refuses it; cutting 4 drops just the end
    // line, and readBody finds seven lines in place of eight. 4294967617 has ten digits and passes
    // numberOf, but exceeds kMostCounted; cast to a 32-bit int it would have passed for deal 1.
    // Thirteen digits already fail in numberOf, so the line itself is named.
    const Case cases[] = {
        {"empty", "", "it is empty"},
        {"cut in a line", good.substr(0, good.size() - 6), "it is cut short"},
        {"cut at a line's end", good.substr(0, good.size() - 4), "it is cut short"},
        {"a newer version", replaced("game 1", "game 2"),
         "it is from a newer version of the game (format 2)"},
        {"version 0", replaced("game 1", "game 0"), "its version is unreadable"},
        {"another kind of file", replaced("game 1", "records 1"), "it is not a Kolvash game file"},
        {"a NUL byte",
         replaced("321", std::string("3\0"
                                     "1",
                                     3)),
         "it is not text"},
        {"UTF-8", replaced("deal", "配"), "it is not text"},
        {"Windows line ends", replaced("\n", "\r\n"), "it is not text"},
        {"lines swapped", replaced("hints 1\ndemonstration 0", "demonstration 0\nhints 1"),
         "its line 5 is not a hints line"},
        {"an odd number of positions", replaced("taken 12 57", "taken 12"),
         "a line holds the wrong numbers"},
        {"a position off the board", replaced("12 57", "12 136"), "a line holds the wrong numbers"},
        {"a negative number", replaced("12 57", "-12 57"), "its line 3 is not a taken line"},
        {"a flag of 2", replaced("hints 1", "hints 2"), "a line holds the wrong numbers"},
        {"lost at two pairs", replaced("lost 1", "lost 1 2"), "a line holds the wrong numbers"},
        {"lost past the deal", replaced("lost 1", "lost 68"), "a line holds the wrong numbers"},
        {"no lost line", replaced("lost 1\n", ""), "it is cut short"},
        {"a lost line of letters", replaced("lost 1", "lost x"), "its line 7 is not a lost line"},
        {"two deal numbers", replaced("deal 321", "deal 321 5"), "a line holds the wrong numbers"},
        {"a huge number", replaced("deal 321", "deal 4294967617"),
         "a line holds the wrong numbers"},
        {"too many digits", replaced("deal 321", "deal 9999999999999"),
         "its line 2 is not a deal line"},
        {"two spaces", replaced("taken 12", "taken  12"), "its line 3 is not a taken line"},
        {"a line after the end", good + "end\n", "it has lines after its end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadGame read = readGameFile(c.text);
        EXPECT_FALSE(read.game);
        EXPECT_EQ(read.problem, c.problem);
    }
}

// Every cut of a good file short of its whole is refused: a write that
// stopped part-way can never pass for a game.
TEST(GameFile, EveryCutIsRefused) {
    const std::string good(kExampleText);
    // A cut inside a line, or one that loses just the final line end, fails in splitLines. A cut
    // after a whole line gets further and fails in readBody for want of lines; the cut at 0 is the
    // empty file.
    for (size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(readGameFile(good.substr(0, size)).game) << size;
}

// Random and mutated files: the reader and the rules behind it never fail
// on them, and whatever they accept is a game that writes back as read.
TEST(Fuzz, GameFiles) {
    std::mt19937 random(20261218);
    Game played;
    played.start();
    played.chooseGame("77");
    for (int i = 0; i < 6; ++i) {
        // Walks the deal's steps from the last entry backwards: kPairs - 1 for the first pair,
        // kPairs - 6 for the sixth.
        const Step next = played.deal().steps[kPairs - 1 - i];
        played.pick(next.first);
        played.pick(next.second);
    }
    // Undo turns the last removed pair into a redoable one and raises the undo count, and the
    // toggle flips the hints flag, so the seed has more than bare defaults for the edits to hit.
    played.undo();
    played.toggleHints();
    const std::string seed = gameFileText(played.saved());
    const std::string alphabet = "0123456789 \nkolvashgamedltknrhiusoe-\x01\xff";
    // Counts the games that resume took. If it stayed at 0, the comparison with saved() would
    // never have run and the test would prove little.
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = seed;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            // The position may equal the size. Insertion allows that; erasing and overwriting test
            // for it and then leave the text alone, as does a cut there.
            const size_t at = random() % (text.size() + 1);
            const char c = alphabet[random() % alphabet.size()];
            switch (random() % 4) {
            case 0:
                text.insert(at, 1, c);
                break;
            case 1:
                if (at < text.size()) text.erase(at, 1);
                break;
            case 2:
                if (at < text.size()) text[at] = c;
                break;
            default:
                text = text.substr(0, at);
                break;
            }
        }
        // Every tenth round drops the mutated text for 0 to 199 random bytes, to try input that
        // does not resemble a game file.
        if (round % 10 == 0) {
            text.resize(random() % 200);
            for (char& c : text) c = static_cast<char>(random());
        }
        const ReadGame read = readGameFile(text);
        if (!read.game) {
            EXPECT_FALSE(read.problem.empty());
            continue;
        }
        // The text itself may differ: deal 077 reads as 77 and is written back without the zero.
        // The game read is what must stay the same.
        EXPECT_EQ(readGameFile(gameFileText(*read.game)).game, read.game);
        Game g;
        // resume plays the pairs again and gives a result that tests true when it refuses them, so
        // the negation is the accepted case. A refusal here is no failure, as the reader checks
        // form and not the rules.
        if (!g.resume(*read.game)) {
            ++accepted;
            EXPECT_EQ(g.saved(), *read.game);
        }
    }
    // Some mutations (a flag, an undo count) leave a playable game.
    EXPECT_GT(accepted, 0);
}

} // namespace
} // namespace kolvash::keep
