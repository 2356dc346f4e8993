// The record of games: the totals of a scripted series, the file's lines,
// and damaged files refused.
#include "records.h"

#include <gtest/gtest.h>

#include <random>

namespace kolvash::keep {
namespace {

// The time is derived from the deal number, so expected file text can be written out by hand:
// won(321) is stamped 1766000321.
PlayedGame won(int number, Usage usage = {true, 0, false, false}) {
    return {number, true, 1766000000 + number, usage};
}
PlayedGame lost(int number) {
    return {number, false, 1766000000 + number, {true, 0, false, false}};
}

TEST(Records, TotalsOfASeries) {
    struct Case {
        const char* what;
        std::vector<PlayedGame> games;
        Totals expected; // played, won, won unaided, longest run
    };
    const Usage undone{true, 3, false, false}, hinted{true, 0, true, false};
    const Usage watched{true, 0, false, true};
    // In the broken run, two wins, a loss, three wins and a loss make 7 played, 5 won and a
    // longest run of 3. In the case with help, the watched game and the last one are the 2 unaided
    // wins, while the aided wins still count towards the run of 3.
    const Case cases[] = {
        {"none", {}, {0, 0, 0, 0}},
        {"one lost", {lost(1)}, {1, 0, 0, 0}},
        {"one won", {won(1)}, {1, 1, 1, 1}},
        {"a run broken and a longer one",
         {won(1), won(2), lost(3), won(4), won(5), won(6), lost(7)},
         {7, 5, 5, 3}},
        {"undo and hints are help; the demonstration beforehand is not counted",
         {won(1, undone), won(2, hinted), won(3, watched), lost(4), won(5)},
         {5, 4, 2, 3}},
        {"the same deal twice counts twice", {lost(9), won(9)}, {2, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(totalsOf(c.games), c.expected);
    }
}

TEST(Records, FileLinesAndBack) {
    const std::vector<PlayedGame> games{won(321, {true, 2, true, false}), lost(10000)};
    const std::string text = recordsFileText(games);
    EXPECT_EQ(text, "kolvash records 1\n"
                    "game 321 1 1766000321 1 2 1 0\n"
                    "game 10000 0 1766010000 1 0 0 0\n"
                    "end\n");
    const ReadRecords read = readRecordsFile(text);
    // Stops the test here on a refusal, since the next line dereferences the optional.
    ASSERT_TRUE(read.games) << read.problem;
    EXPECT_EQ(*read.games, games);
    // A record with no games is valid: the result holds an empty vector, which differs from
    // holding nothing.
    EXPECT_EQ(readRecordsFile("kolvash records 1\nend\n").games, std::vector<PlayedGame>{});
}

TEST(Records, RefusesDamagedFiles) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // The deal numbers 0 and 10001 lie just outside the range; 10000 is read back in the test
    // above. The last two game lines fail on a won flag of 2 and on six numbers in place of seven.
    const Case cases[] = {
        {"", "it is empty"},
        {"kolvash records 1\ngame 321 1 1766000321 1 2 1 0\n", "it is cut short"},
        {"kolvash records 1\ngame 321 1 17660", "it is cut short"},
        {"kolvash records 7\nend\n", "it is from a newer version of the game (format 7)"},
        {"kolvash game 1\nend\n", "it is not a Kolvash records file"},
        {"kolvash records 1\ngame 0 1 1 1 0 0 0\nend\n", "its line 2 is no game"},
        {"kolvash records 1\ngame 10001 1 1 1 0 0 0\nend\n", "its line 2 is no game"},
        {"kolvash records 1\ngame 5 2 1 1 0 0 0\nend\n", "its line 2 is no game"},
        {"kolvash records 1\ngame 5 1 1 1 0 0\nend\n", "its line 2 is no game"},
        {"kolvash records 1\x01\nend\n", "it is not text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ReadRecords read = readRecordsFile(c.text);
        EXPECT_FALSE(read.games);
        EXPECT_EQ(read.problem, c.problem);
    }
}

// Random and mutated record files never fail the reader; what it accepts
// writes back as read.
TEST(Fuzz, RecordsFiles) {
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(1218);
    const std::string seed = recordsFileText(std::vector<PlayedGame>{won(1), lost(2), won(3)});
    const std::string alphabet = "0123456789 \nkolvashrecordsgamen\x01\xff";
    for (int round = 0; round < 3000; ++round) {
        std::string text = seed;
        // The limit is drawn anew at each check, so a round makes at least one edit and at most
        // four, with four the rarest.
        for (int e = 0; e < 1 + static_cast<int>(random() % 4); ++e) {
            // The position may be one past the last character, which is valid for an insertion.
            // The + 1 also keeps the divisor above zero if the text is empty.
            const size_t at = random() % (text.size() + 1);
            const char c = alphabet[random() % alphabet.size()];
            // About a third of the edits insert a character and the others overwrite one. An
            // overwrite that lands past the end cuts the text to half its length instead.
            if (random() % 3 == 0)
                text.insert(at, 1, c);
            else if (at < text.size())
                text[at] = c;
            else
                text = text.substr(0, at / 2);
        }
        const ReadRecords read = readRecordsFile(text);
        if (!read.games) {
            EXPECT_FALSE(read.problem.empty());
            continue;
        }
        // Compares the games, not the text, and both sides are optionals: a second reading that
        // was refused would fail here too.
        EXPECT_EQ(readRecordsFile(recordsFileText(*read.games)).games, read.games);
    }
}

} // namespace
} // namespace kolvash::keep
