/*
 * Checks argument parsing, the answer to a part-played position and the JSON line by calling the
 * functions directly, without starting the program. The parser tests run tables of arguments and
 * mostly look for a fragment of the error, so the wording around it may change. The position tests
 * play on deal 7 as dealGame() makes it, while the JSON test fills a deal by hand so that the
 * expected text can be worked out.
 */
#include "deal_tool.h"

#include <gtest/gtest.h>

#include <string>

namespace kolvash {
namespace {

TEST(DealArgs, AcceptsOneOrTwoGameNumbers) {
    struct Case {
        std::vector<std::string_view> args;
        int first, last;
    };
    const Case cases[] = {{{"1"}, 1, 1},
                          {{"10000"}, 10000, 10000},
                          {{"3", "9"}, 3, 9},
                          {{"5", "5"}, 5, 5},
                          {{"1", "10000"}, 1, 10000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
        const ParsedArgs parsed = parseDealArgs(c.args);
        EXPECT_EQ(parsed.range.has_value(), true);
        // The optional is empty here, so reading it would be undefined; skipping the row lets the
        // others still run.
        if (!parsed.range) continue;
        EXPECT_EQ(parsed.range->first, c.first);
        EXPECT_EQ(parsed.range->last, c.last);
    }
}

TEST(DealArgs, RejectsWithAMessageNamingTheProblemAndRange) {
    struct Case {
        std::vector<std::string_view> args;
        const char* problem;
    };
    // A sign decides which message is due: "+5" is not a number at all, while "-3" is one that
    // lies outside the range. The twenty nines exceed even 64 bits and must still be reported as
    // outside, not as malformed, so a failed conversion through overflow has to be told apart from
    // one through bad characters.
    const Case cases[] = {
        {{}, "missing"},
        {{"abc"}, "not a game number"},
        {{"12x"}, "not a game number"},
        {{""}, "not a game number"},
        {{"+5"}, "not a game number"},
        {{"0"}, "outside"},
        {{"10001"}, "outside"},
        {{"-3"}, "outside"},
        {{"99999999999999999999"}, "outside"},
        {{"9", "3"}, "greater"},
        {{"1", "2", "3"}, "too many"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        const ParsedArgs parsed = parseDealArgs(c.args);
        EXPECT_FALSE(parsed.range);
        EXPECT_NE(parsed.error.find(c.problem), std::string::npos) << parsed.error;
        EXPECT_NE(parsed.error.find("1..10000"), std::string::npos) << parsed.error;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}

TEST(DealArgs, GradeStandsAnywhereBesideTheNumbers) {
    for (const std::vector<std::string_view>& args :
         {std::vector<std::string_view>{"--grade", "3", "9"},
          {"3", "--grade", "9"},
          {"3", "9", "--grade"}}) {
        const ParsedArgs parsed = parseDealArgs(args);
        // ASSERT rather than EXPECT, because the lines below read the optional.
        ASSERT_TRUE(parsed.range) << parsed.error;
        EXPECT_TRUE(parsed.grades);
        EXPECT_EQ(parsed.range->first, 3);
        EXPECT_EQ(parsed.range->last, 9);
    }
    EXPECT_FALSE(parseDealArgs({"3", "9"}).grades);
}

TEST(DealArgs, PositionTakesAGameAndPairsInOrder) {
    const ParsedArgs parsed = parseDealArgs({"--position", "7", "48,55", "134,135"});
    ASSERT_TRUE(parsed.range) << parsed.error;
    EXPECT_EQ(parsed.request, DealRequest::position);
    EXPECT_EQ(parsed.range->first, 7);
    EXPECT_EQ(parsed.taken, (std::vector<Step>{{48, 55}, {134, 135}}));
    EXPECT_TRUE(parseDealArgs({"--position", "7"}).taken.empty());
}

TEST(DealArgs, PositionRejectsWithAMessageNamingTheProblem) {
    struct Case {
        std::vector<std::string_view> args;
        const char* problem;
    };
    // Positions count from 0, so 135 is the last tile and 136 the first one off the board. "-1,2"
    // starts with a minus and a digit, so it must reach the pair check and be refused for its
    // position, not as an unknown option. The game number is checked as well: 0 fails even though
    // the pair after it is well formed.
    const Case cases[] = {
        {{"--position"}, "missing game number"},
        {{"--position", "0", "1,2"}, "outside 1..10000"},
        {{"--position", "7", "1"}, "'1' is not a pair"},
        {{"--position", "7", "1,"}, "'1,' is not a pair"},
        {{"--position", "7", "a,b"}, "'a,b' is not a pair"},
        {{"--position", "7", "135,136"}, "position 136 in '135,136' is off the board"},
        {{"--position", "7", "-1,2"}, "position -1"},
        {{"--position", "7", "--grade"}, "do not go together"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        const ParsedArgs parsed = parseDealArgs(c.args);
        EXPECT_FALSE(parsed.range);
        EXPECT_NE(parsed.error.find(c.problem), std::string::npos) << parsed.error;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}

// The recorded order of a deal, read backwards, takes every pair at its
// turn: asked from any point along it, the deal can still be cleared.
TEST(DealPosition, AlongTheRecordedOrderTheDealStaysClearable) {
    const Deal deal = dealGame(7);
    std::vector<Step> taken;
    // With 68 pairs, step runs 67, 50, 33, 16, so the question is asked with 0, 17, 34 and 51
    // pairs taken. The inner loop then adds the next 17, from step downwards, before the next
    // question. Asking at every pair would call answerPosition 68 times.
    for (int step = kPairs - 1; step >= 0; step -= 17) {
        const PositionAnswer answer = answerPosition(7, taken);
        EXPECT_EQ(answer.error, "");
        EXPECT_NE(answer.json.find("\"verdict\":\"clearable\""), std::string::npos) << answer.json;
        for (int s = step; s > step - 17 && s >= 0; --s) taken.push_back(deal.steps[s]);
    }
}

// A tile taken earlier, coming back in a later pair as its first tile, its
// second, or both: the later pair is refused by its turn, naming that tile.
TEST(DealPosition, APairThatCannotBeTakenIsNamedByItsTurn) {
    const Deal deal = dealGame(7);
    const Step last = deal.steps[kPairs - 1];
    // Another tile of the same kind, still on the board.
    int16_t other = -1;
    for (int16_t p = 0; p < kTiles; ++p)
        if (deal.kinds[p] == deal.kinds[last.first] && p != last.first && p != last.second)
            other = p;
    // Stops the test if no such tile was found, since -1 would otherwise go into the pairs below
    // as a position.
    ASSERT_GE(other, 0);
    const struct {
        const char* what;
        Step again;
        int16_t named;
    } cases[] = {
        {"the same pair again", last, last.first},
        {"a taken tile first", {last.second, other}, last.second},
        {"a taken tile second", {other, last.first}, last.first},
        {"the other taken tile second", {other, last.second}, last.second},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first pair is the last recorded step and so can be taken from the full board; the
        // fault lies in the second, which is why the error must say pair 2. When both its tiles
        // are gone, the first one is named.
        const PositionAnswer answer = answerPosition(7, {last, c.again});
        EXPECT_EQ(answer.json, "");
        EXPECT_NE(answer.error.find("pair 2 ("), std::string::npos) << answer.error;
        EXPECT_NE(answer.error.find("tile " + std::to_string(c.named) + " is already taken"),
                  std::string::npos)
            << answer.error;
    }
}

TEST(DealArgs, HelpAndVersionWinWhereverTheyStand) {
    struct Case {
        std::vector<std::string_view> args;
        DealRequest request;
    };
    // Help beats version even when it comes second, and either one beats a bad number or an
    // unknown option beside it. The match is exact: "-help" and "--HELP" remain requests for
    // deals, which then fail as unknown options.
    const Case cases[] = {{{"--help"}, DealRequest::help},
                          {{"--version"}, DealRequest::version},
                          {{"3", "9", "--help"}, DealRequest::help},
                          {{"7", "--version"}, DealRequest::version},
                          {{"--version", "--help"}, DealRequest::help},
                          {{"0", "--frobnicate", "--version"}, DealRequest::version},
                          {{"7"}, DealRequest::deals},
                          {{"-help"}, DealRequest::deals},
                          {{"--HELP"}, DealRequest::deals}};
    for (const auto& c : cases) {
        // Reads the first argument, so a row with no arguments must not be added to this table.
        SCOPED_TRACE(testing::Message() << c.args.size() << " arguments, first " << c.args[0]);
        const ParsedArgs parsed = parseDealArgs(c.args);
        EXPECT_EQ(parsed.request, c.request);
        // Only the plain "7" yields a range. Valid numbers beside --help or --version leave it
        // empty, as in "3 9 --help", and so do the two misspelt options.
        EXPECT_EQ(parsed.range.has_value(), c.request == DealRequest::deals && c.args[0] == "7");
    }
}

TEST(DealArgs, UnknownOptionsAreNamedNegativeNumbersAreNot) {
    struct Case {
        std::vector<std::string_view> args;
        const char* error;
    };
    // The escape byte in the third option must come back as the four characters \x1b, which shows
    // that the argument passed through printable(). A lone "-" is treated as a bad number, whereas
    // "--" is an unknown option.
    const Case cases[] = {
        {{"-q"}, "unknown option '-q'"},       {{"7", "--all"}, "unknown option '--all'"},
        {{"--"}, "unknown option '--'"},       {{"-\x1b[2J"}, "unknown option '-\\x1b[2J'"},
        {{"-3"}, "game number -3 is outside"}, {{"-"}, "'-' is not a game number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const ParsedArgs parsed = parseDealArgs(c.args);
        EXPECT_EQ(parsed.request, DealRequest::deals);
        EXPECT_FALSE(parsed.range);
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
        EXPECT_NE(parsed.error.find("usage: kolvash-deal FIRST [LAST]"), std::string::npos);
    }
}

TEST(DealJson, ExactShapeWithNoSpaces) {
    Deal deal;
    // Gives four neighbouring tiles the same kind: positions 0 to 3 get 1, and 132 to 135 get 34.
    for (int p = 0; p < kTiles; ++p) deal.kinds[p] = static_cast<int8_t>(p / 4 + 1);
    for (int i = 0; i < kPairs; ++i) {
        deal.pairOrder[i] = static_cast<int16_t>(i);
        deal.steps[i] = {static_cast<int16_t>(2 * i), static_cast<int16_t>(2 * i + 1)};
    }
    deal.attempts = 2;
    const std::string json = dealJson(42, deal);
    // With a start position of 0, rfind can match only at the very beginning, so this checks the
    // prefix.
    EXPECT_EQ(json.rfind("{\"game\":42,\"attempts\":2,\"tiles\":[1,1,1,1,2,", 0), 0U);
    EXPECT_NE(json.find(",34,34,34,34],\"pairOrder\":[0,1,2,"), std::string::npos);
    EXPECT_NE(json.find(",67],\"solution\":[[0,1],[2,3],"), std::string::npos);
    // The last 11 characters are the final pair, 67 * 2 = 134 and 135, and the closing brackets.
    // Ending there also shows that no grade or measure is written unless asked for.
    EXPECT_EQ(json.substr(json.size() - 11), "[134,135]]}");
    EXPECT_EQ(json.find(' '), std::string::npos);
}

} // namespace
} // namespace kolvash
