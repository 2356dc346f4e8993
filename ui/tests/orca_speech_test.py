#!/usr/bin/env python3
"""The game played by keys with the real screen reader: Orca runs headless in
an accessibility session (orca_session.py), and after each step the test
reads what Orca said. It picks a deal by the number dialog, moves with the
arrow and layer keys (taking the way by the tiles' places, read through
AT-SPI as a screen reader reads them), and hears: the tile under the cursor
with where it lies, a pick, a blocked tile and why, a pair taken with the
tiles and pairs left, undo, hints on and off, the version box's note, the
stalemate and its notice, back to start, the demonstration, and a whole deal
played to the win: the win replay, the congratulations with what each
answer does, and the new game. The whole deal is paced by what Orca says:
each key once Orca has spoken the last, with no pause of fixed length.

With --game-before-orca it starts the game while no screen reader runs, then
Orca, and hears the game speak without a restart.

Usage: orca_speech_test.py KOLVASH KOLVASH_DEAL [--game-before-orca]
Exits 77 (skipped) when a tool is missing: orca, speech-dispatcher, xdotool,
pyatspi or the session's tools."""

import argparse
import json
import os
import random
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import accessibility_session  # noqa: E402
import atspi_board_test as atspi  # noqa: E402
import orca_session  # noqa: E402

SKIP = 77
GAME = 5
TILES = 136
# The layers of the stack: first position, columns, rows, and the left and
# top edges in half cells (as the game's layout gives them).
LAYERS = [(0, 8, 6, 0, 0), (48, 8, 5, 0, 1), (88, 6, 5, 2, 1), (118, 4, 3, 4, 3),
          (130, 2, 2, 6, 4), (134, 2, 1, 6, 5)]


class Failure(Exception):
    pass


# ---- the board's free rule, to find a way into a stalemate ----

def place(p):
    for layer, (first, columns, rows, left, top) in reversed(list(enumerate(LAYERS))):
        if p >= first:
            column, row = (p - first) % columns, (p - first) // columns
            return layer, column, left + 2 * column, top + 2 * row


def resting_on(p):
    layer, _, x, y = place(p)
    if layer + 1 == len(LAYERS):
        return []
    first, columns, rows = LAYERS[layer + 1][:3]
    out = []
    for q in range(first, first + columns * rows):
        _, _, qx, qy = place(q)
        if abs(qx - x) < 2 and abs(qy - y) < 2:
            out.append(q)
    return out


ABOVE = [resting_on(p) for p in range(TILES)]


def is_free(present, p):
    if any(present[q] for q in ABOVE[p]):
        return False
    layer, column = place(p)[:2]
    if column in (0, LAYERS[layer][1] - 1):
        return True
    return not (present[p - 1] and present[p + 1])


def free_pairs(kinds, present):
    free = [p for p in range(TILES) if present[p] and is_free(present, p)]
    return [(a, b) for i, a in enumerate(free) for b in free[i + 1:] if kinds[a] == kinds[b]]


def way_to_stalemate(kinds, trials=400):
    """The shortest series of takeable pairs found that leaves no pair."""
    chooser = random.Random(7)
    best = None
    for _ in range(trials):
        present, taken = [True] * TILES, []
        while True:
            pairs = free_pairs(kinds, present)
            if not pairs:
                break
            a, b = chooser.choice(pairs)
            present[a] = present[b] = False
            taken.append((a, b))
        if sum(present) and (best is None or len(taken) < len(best)):
            best = taken
    return best


# ---- the player ----

class Walker(atspi.Walker):
    """The AT-SPI test's walker, typing at the pace Orca keeps up with."""

    def __init__(self, session, client, board):
        super().__init__(client, session.env, board)
        self.session = session

    def press(self, name):
        heard = len(self.client.focused)
        self.session.keys(name)
        self.client.wait_for("the focus after " + name,
                             lambda: len(self.client.focused) > heard)
        self.at = self.client.focused[-1]
        if self.at.parent != self.board:
            raise Failure("the focus went to %r, not to a tile" % self.at.name)
        self.moved = True
        return self.at


class Player:
    def __init__(self, session, client, board):
        self.session, self.client, self.board = session, client, board
        self.walker = Walker(session, client, board)
        self.present = [True] * TILES
        self.transcript = []

    def hear(self, keys, wanted, what=None, timeout=20.0):
        """Types `keys`, then waits until Orca has said every text of
        `wanted`; returns what it said."""
        # Orca must have caught up: a key typed while it is busy, Alt with
        # a letter above all, can be lost.
        self.session.spoken(settle=0.5, timeout=5.0)
        self.session.keys(*keys)
        heard = []
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            heard += self.session.spoken(settle=0.4, timeout=2.0)
            if all(any(w in line for line in heard) for w in wanted):
                break
        self.transcript.append((" ".join(keys), heard))
        missing = [w for w in wanted if not any(w in line for line in heard)]
        if missing:
            raise Failure("%s: Orca did not say %r; it said %r" % (what or keys, missing, heard))
        return heard

    def index_of(self, p):
        return sum(self.present[:p])

    def tile(self, p):
        return self.board.getChildAtIndex(self.index_of(p))

    def find_cursor(self):
        """After a change that moved the cursor silently: Home, to know again
        where it is."""
        self.session.spoken(settle=0.2, timeout=1.0)
        heard = len(self.client.focused)
        self.session.keys("Home")
        deadline = time.monotonic() + 3.0
        while time.monotonic() < deadline and len(self.client.focused) == heard:
            self.client.pump(0.05)
        self.walker.at = self.board.getChildAtIndex(0)

    def walk_to(self, p):
        self.walker.walk_to(self.tile(p))
        self.session.spoken(settle=0.2, timeout=1.0)

    def take(self, pair, wanted=("の組を取りました。",)):
        self.walk_to(pair[0])
        self.hear(["space"], ["選びました。"], "a pick")
        self.walk_to(pair[1])
        heard = self.hear(["space"], list(wanted), "a pair taken")
        for p in pair:
            self.present[p] = False
        self.find_cursor()
        return heard

    def put_back(self, pair):
        for p in pair:
            self.present[p] = True


def menu(player, letter, wanted, what):
    """A command of the Game menu, by its access keys. Right after Orca
    starts, or while it is busy, Alt with a letter can be lost: a player who
    hears nothing presses it again."""
    for attempt in range(3):
        try:
            player.hear(["alt+g"], ["新しいゲーム"], "the Game menu", timeout=5.0 + 5.0 * attempt)
            break
        except Failure:
            if attempt == 2:
                raise
    return player.hear([letter], wanted, what)


def deal(deal_tool, number):
    line = subprocess.run([deal_tool, str(number)], capture_output=True, text=True,
                          check=True).stdout
    return json.loads(line)


def check_start(player):
    heard = player.hear(["Home"], ["段目、1行目、1列目"], "Home")
    player.walker.at = player.board.getChildAtIndex(0)
    return heard


def choose_game(player, number):
    menu(player, "g", ["ゲーム番号を選んでください。"], "the number dialog")
    player.hear(list(str(number)) + ["Return"], ["ゲーム%d番。残り136枚" % number],
                "a chosen game")
    player.find_cursor()


def check_blocked_tile(player, kinds):
    blocked = next(p for p in range(TILES) if not is_free(player.present, p) and ABOVE[p])
    player.walk_to(blocked)
    player.hear(["space"], ["取れません。上に"], "space on a blocked tile")


def check_pair_undo_hints(player, kinds, solution):
    first = solution[-1]
    player.take(first, ["の組を取りました。残り134枚、取れる組"])
    player.hear(["F2"], ["一手戻しました。残り136枚"], "F2")
    player.put_back(first)
    player.hear(["F2"], ["戻せる手はありません。"], "F2 with nothing to undo")
    player.hear(["p"], ["選んだ牌はありません。"], "P with nothing selected")
    player.hear(["F3"], ["ヒント"], "F3 on")
    player.hear(["F3"], ["ヒントを消しました。"], "F3 off")


def check_version_box(player):
    player.hear(["alt+a"], ["バージョン情報", "全10000面、どの面も必ず解けます。"], "the version box")
    player.hear(["space"], ["盤面"], "the version box closed")


def check_stalemate(player, kinds):
    way = way_to_stalemate(kinds)
    for pair in way[:-1]:
        player.take(pair)
    # The notice opens with the pair taken and the tiles left.
    player.take(way[-1], ["の組を取りました。残り%d枚。もう取れません。Ｆ２キーで戻してください。"
                          % (TILES - 2 * len(way))])
    player.hear(["space"], ["盤面"], "the stalemate notice closed")
    player.hear(["F2"], ["一手戻しました。"], "F2 after the stalemate")
    menu(player, "r", ["最初に戻しました。残り136枚"], "back to start")
    player.present = [True] * TILES
    player.find_cursor()


def check_demonstration(player):
    menu(player, "a", ["正解例を表示します。次は"], "the demonstration")
    player.hear(["space"], ["の組を取りました。次は"], "a press in the demonstration")
    menu(player, "r", ["最初に戻しました。残り136枚"], "back to start")
    player.find_cursor()


# ---- every key answers: one table of keys and the words Orca says ----

ANSWERS_GAME = 1
# On deal 1, from Home: each row's keys, the words Orca must say after them,
# and words it must not. Pressed twice, a key is heard twice; a menu key
# whose entry is disabled answers; a press that changes nothing says why.
ANSWERS = [
    (["Home"], ["1段目、1行目、1列目"], []),
    (["k"], ["ほかの"], []),
    (["k"], ["ほかの"], []),
    (["shift+k"], ["ほかの", "段目"], []),
    (["s"], ["残り136枚、取れる組"], []),
    (["s"], ["残り136枚、取れる組"], []),
    (["F2"], ["戻せる手はありません。"], []),
    (["F2"], ["戻せる手はありません。"], []),
    (["p"], ["選んだ牌はありません。"], []),
    (["p"], ["選んだ牌はありません。"], []),
    (["ctrl+y"], ["進める手はありません。"], []),
    (["ctrl+b"], ["まだ解けます。"], []),
    (["ctrl+b"], ["まだ解けます。"], []),
    # A tile held from both sides, a tile wholly covered.
    (["f", "f", "n"], ["八筒", "左右ふさがり、3段目、1行目、2列目"], []),
    (["space"], ["八筒は取れません。左右ふさがり。"], []),
    (["End", "Next", "Next", "Next"], ["五萬", "上に白"], []),
    (["space"], ["五萬は取れません。上に白"], []),
    # A free tile of another kind while one is selected.
    (["Home", "f"], ["三萬"], []),
    (["space"], ["三萬を選びました。"], []),
    (["f"], ["八筒"], []),
    (["space"], ["八筒は三萬と組になりません。三萬を選択中。"], []),
    (["s"], ["残り136枚", "三萬を選択中。"], []),
    (["Home", "f", "space"], ["三萬の選択を外しました。"], []),
]
LOST = "もう解けません。"
# Role words Orca might add after a news (in English, as the session runs
# in the C locale, and in Japanese): none may follow any line.
ROLE_WORD = re.compile(r"(?:\blabel|ラベル|\bparagraph|段落|read only|読み取り専用)\.?$")


def verdict(deal_tool, number, pairs):
    out = subprocess.run([deal_tool, "--position", str(number)] +
                         ["%d,%d" % pair for pair in pairs], capture_output=True, text=True,
                         check=True).stdout
    return json.loads(out)["verdict"]


def way_to_loss(kinds, deal_tool, number):
    """The lowest free pair taken each time until the deal cannot be
    cleared, with a free pair still left after it: the pairs, or None."""
    present, taken = [True] * TILES, []
    while True:
        pairs = free_pairs(kinds, present)
        if not pairs:
            return None
        pair = min(pairs)
        present[pair[0]] = present[pair[1]] = False
        taken.append(pair)
        if verdict(deal_tool, number, taken) == "unclearable":
            return taken if free_pairs(kinds, present) else None


def check_table(player, rows):
    for keys, wanted, unwanted in rows:
        heard = player.hear(keys, wanted, " ".join(keys))
        said = [w for w in unwanted if any(w in line for line in heard)]
        if said:
            raise Failure("%s: Orca said %r; it should not have: %r" % (keys, said, heard))


def check_answers(player, deal_tool):
    choose_game(player, ANSWERS_GAME)
    check_table(player, ANSWERS)
    # The loss: told once, after its pair; S says it while it holds, and the
    # menu keys answer for the lost board.
    for number in range(2, 40):
        kinds = deal(deal_tool, number)["tiles"]
        way = way_to_loss(kinds, deal_tool, number)
        if way:
            break
    else:
        raise Failure("no deal lost by the lowest pairs")
    choose_game(player, number)
    player.present = [True] * TILES
    for pair in way[:-1]:
        player.take(pair)
    # The solver answers after the move: the loss follows the pair's news.
    player.take(way[-1], ["の組を取りました。", LOST])
    after = free_pairs(kinds, player.present)[0]
    heard = player.take(after, ["の組を取りました。残り"])
    if any(LOST in line for line in heard):
        raise Failure("the next pair said the loss again: %r" % heard)
    check_table(player, [
        (["s"], ["残り%d枚、取れる組" % (TILES - 2 * len(way) - 2), LOST], []),
        (["s"], [LOST], []),
        (["c"], ["この盤面はもう解けません。"], []),
        (["ctrl+b"], ["解ける所まで戻しました。残り%d枚" % (TILES - 2 * len(way) + 2)], []),
        (["ctrl+b"], ["まだ解けます。"], []),
        (["s"], ["残り%d枚" % (TILES - 2 * len(way) + 2)], [LOST]),
        (["ctrl+y"], ["の組を取りました。", LOST], []),
    ])
    roles = [line for line in orca_session.SPEECH.findall(player.session._log())
             if ROLE_WORD.search(line)]
    if roles:
        raise Failure("Orca named a role after news: %r" % roles[:5])


# ---- a whole deal, paced by what Orca says ----

def keys_between(p, q):
    """About how many cursor keys lead from p to q: a layer, a row or a
    column a key."""
    (layer_p, _, x_p, y_p), (layer_q, _, x_q, y_q) = place(p), place(q)
    return abs(layer_p - layer_q) + (abs(x_p - x_q) + abs(y_p - y_q)) // 2


def next_pair(present, pairs):
    """The pair of the solution left whose tiles are both free and one of
    them nearest to Home's tile or End's, with the key that goes there.
    Taking pairs of the solution in any order that finds both free clears
    the deal: a tile once free stays free."""
    ends = [("Home", present.index(True)), ("End", TILES - 1 - present[::-1].index(True))]
    options = []
    for pair in pairs:
        if not all(is_free(present, p) for p in pair):
            continue
        for key, start in ends:
            for first, second in (pair, pair[::-1]):
                options.append((keys_between(start, first), key, start, (first, second)))
    return min(options)[1:]


def jump(player, key, start):
    """Home or End: after a pair taken the cursor's place is not known, and
    these keys take it to a known tile (one where it already is sends no
    focus, so a short wait)."""
    heard = len(player.client.focused)

    def on_tile():
        return any(tile.parent == player.board for tile in player.client.focused[heard:])
    player.session.keys(key)
    deadline = time.monotonic() + 1.0
    while time.monotonic() < deadline and not on_tile():
        player.client.pump(0.02)
    player.walker.at = player.tile(start)
    player.walker.moved = on_tile()


def press_until(player, partner):
    """P, the selected tile's next free partner, until it is `partner`."""
    for _ in range(4):
        if player.walker.press("p").getIndexInParent() == player.index_of(partner):
            return
    raise Failure("P did not reach the partner at %d" % partner)


def arrived(player):
    """Until Orca has spoken the cursor's tile, its place above all: a key
    typed while Orca is still busy with the last can be lost."""
    if not player.walker.moved:
        return
    where = re.search(r"\d段目、\d+行目、\d+列目", player.walker.at.description).group(0)
    if player.session.said([where], timeout=15.0) is None:
        raise Failure("Orca did not say where the cursor is (%s); it said %r"
                      % (where, player.session.spoken(settle=0.3, timeout=2.0)))


def space(player, wanted, what):
    arrived(player)
    player.walker.moved = False
    player.session.keys("space")
    heard = player.session.said(wanted)
    player.transcript.append(("space", heard or []))
    if heard is None:
        raise Failure("%s: Orca did not say %r; it said %r"
                      % (what, wanted, player.session.spoken(settle=0.3, timeout=2.0)))


def take_heard(player, pairs):
    key, start, (first, second) = next_pair(player.present, pairs)
    pairs.remove(tuple(sorted((first, second))))
    jump(player, key, start)
    player.walker.walk_to(player.tile(first))
    space(player, ["選びました。"], "a pick")
    press_until(player, second)
    last = not pairs
    space(player, ["すべて取りました。勝ちです。リプレイを始めます。" if last else "の組を取りました。"],
          "the last pair" if last else "a pair taken")
    player.present[first] = player.present[second] = False


def check_whole_game(player, solution):
    player.session.spoken(settle=0.3, timeout=2.0)
    pairs = [tuple(sorted(pair)) for pair in solution]
    while pairs:
        take_heard(player, pairs)
    player.hear([], ["あなたの勝ちです。もう一度プレイしますか？", "新しいゲームを始めます。"],
                "the congratulations", timeout=40.0)
    player.hear(["Tab"], ["いいえ", "ゲームを終わります。"], "the congratulations' いいえ")
    player.hear(["shift+Tab", "space"], ["番。残り136枚"], "a new game after the win")


def check_steps(player, kinds, solution):
    check_blocked_tile(player, kinds)
    check_pair_undo_hints(player, kinds, solution)
    check_version_box(player)
    check_stalemate(player, kinds)
    check_demonstration(player)


def play(session, game_path, deal_tool, whole_game, answers=False):
    os.environ.update(session.env)
    client = atspi.Client()
    game = subprocess.Popen([game_path], env=session.env)
    try:
        app = client.wait_for("the game on the accessibility bus",
                              lambda: client.application("kolvash"))
        client.wait_for("the game's window", lambda: client.atspi.findDescendant(
            app, lambda o: o.name.startswith("Kolvash #")))
        session.window_ready("^Kolvash #")
        session.start_orca()
        board = client.wait_for("the board", lambda: client.find(
            app, client.atspi.ROLE_LIST, "盤面"))
        player = Player(session, client, board)
        kinds = deal(deal_tool, GAME)["tiles"]
        solution = deal(deal_tool, GAME)["solution"]
        try:
            check_start(player)
            choose_game(player, GAME)
            if answers:
                check_answers(player, deal_tool)
            elif whole_game:
                check_whole_game(player, solution)
            else:
                check_steps(player, kinds, solution)
        finally:
            for keys, heard in player.transcript:
                print("%-12s %s" % (keys or "(wait)", " / ".join(heard)))
            # Orca's whole debug log, for a look at what it did with each event.
            if os.environ.get("KOLVASH_ORCA_LOG"):
                shutil.copy(session.debug_file, os.environ["KOLVASH_ORCA_LOG"])
    finally:
        game.kill()
        game.wait()


def game_before_orca(session, game_path):
    """The game started while no screen reader runs, then Orca: the game must
    join the accessibility bus and speak, without a restart."""
    os.environ.update(session.env)
    client = atspi.Client()
    env = dict(session.env)
    env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
    game = subprocess.Popen([game_path], env=env)
    try:
        session.window_ready("^Kolvash #")
        session.start_orca()
        deadline = time.monotonic() + 20.0
        while time.monotonic() < deadline and client.application("kolvash") is None:
            client.pump(0.2)
        if client.application("kolvash") is None:
            raise Failure("the game did not join the accessibility bus when Orca started")
        session.window_ready("^Kolvash #")
        player = Player(session, client, None)
        player.hear(["Home"], ["段目、1行目、1列目"], "Home in a game started before Orca")
        player.hear(["s"], ["残り136枚、取れる組"], "the say key")
        for keys, heard in player.transcript:
            print("%-12s %s" % (keys, " / ".join(heard)))
    finally:
        game.kill()
        game.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("deal_tool")
    parser.add_argument("--game-before-orca", action="store_true",
                        help="start the game first, Orca after it")
    parser.add_argument("--whole-game", action="store_true",
                        help="play a whole deal to the win and the congratulations")
    parser.add_argument("--answers", action="store_true",
                        help="the table of keys and their answers, and the lost deal")
    args = parser.parse_args()
    atspi.ensure_pyatspi()

    def part(session):
        if args.game_before_orca:
            game_before_orca(session, args.game)
        else:
            play(session, args.game, args.deal_tool, args.whole_game, args.answers)
    return orca_session.run(part, Failure)


if __name__ == "__main__":
    sys.exit(main())
