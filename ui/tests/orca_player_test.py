#!/usr/bin/env python3
"""A blind player who clears a deal from what Orca says alone: Orca runs
headless in a test session (orca_session.py) and the player never reads the
accessible tree or the game. It chooses the deal by the number dialog, then
takes every pair until Orca says the game is won, each key only once Orca
has answered the last:

- by the clearing key: C, which Orca must answer with a tile of a pair
  that keeps the deal clearable (解ける組), Space, C again for its partner,
  Space;
- with --alone, finding each pair as it goes, without the clearing key: F
  until Orca says the tile has a free partner (相手あり), Space, P to that
  partner, Space; when Orca says the deal cannot be cleared any more
  (もう解けません), Ctrl+B, and that tile is not taken first again;
- with --plan, by a plan of its own, knowing only what a player knows from
  the rules (the stack's six layers, their rows and columns, and which tiles
  are free) and what it hears: it walks the whole board once with the cursor
  keys to learn each tile's kind from its spoken name and place
  (段目、行目、列目), works out an order that clears the board, and takes
  each pair with the cursor keys, every landing heard from Orca.

Usage: orca_player_test.py KOLVASH [--plan | --alone] [DEAL]
Exits 77 (skipped) when a tool is missing, as the Orca test does."""

import os
import random
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca_session  # noqa: E402
from orca_speech_test import LAYERS, TILES, is_free, place, resting_on  # noqa: E402

DEAL = 9
# The tiles' names, as the README's table writes them.
NAMES = ([n + "萬" for n in "一二三四五六七八九"] + [n + "筒" for n in "一二三四五六七八九"] +
         [n + "索" for n in "一二三四五六七八九"] + list("東南西北白發中"))
NAME = re.compile("|".join(NAMES))
PLACE = re.compile(r"(\d)段目、(\d+)行目、(\d+)列目")
HEAR_TIMEOUT = 5.0
PLAYOUTS = 5000


class Failure(Exception):
    pass


def position(layer, row, column):
    first, columns = LAYERS[layer][:2]
    return first + row * columns + column


def layer_row_column(p):
    for layer, (first, columns, rows, _, _) in enumerate(LAYERS):
        if p < first + columns * rows:
            return layer, (p - first) // columns, (p - first) % columns


def walk_order():
    """Every place, layer by layer, each layer's rows in turn, the row's
    direction changing at each row: one key a tile."""
    order = []
    for layer, (first, columns, rows, _, _) in enumerate(LAYERS):
        for row in range(rows):
            line = [position(layer, row, column) for column in range(columns)]
            order += line if row % 2 == 0 else line[::-1]
    return order


class Ears:
    """What Orca says after each key."""

    def __init__(self, session):
        self.session = session
        self.keys = 0

    def press(self, key, pattern, timeout=HEAR_TIMEOUT):
        """Types `key` and returns what Orca said after it once `pattern`
        was heard, or None when it was not said in time."""
        self.session.forget()
        self.session.keys(key)
        self.keys += 1
        return self.session.heard(pattern, timeout)


class Player:
    def __init__(self, ears):
        self.ears = ears
        self.at = None
        self.kinds = [None] * TILES
        self.present = [True] * TILES

    def move(self, key):
        """A cursor key: where the cursor landed and what lies there, as
        heard; False when Orca said no place."""
        heard = self.ears.press(key, PLACE)
        if heard is None:
            return False
        layer, row, column = (int(n) for n in PLACE.findall(heard)[-1])
        self.at = position(layer - 1, row - 1, column - 1)
        name = NAME.search(heard)
        if name is None:
            raise Failure("%s: no tile's name in %r" % (key, heard))
        self.kinds[self.at] = name.group(0)
        return True

    def go_to(self, target):
        for _ in range(80):
            if self.at == target:
                return
            (layer, row, column), (to_layer, to_row, to_column) = (
                layer_row_column(self.at), layer_row_column(target))
            if layer != to_layer:
                key = "Prior" if layer < to_layer else "Next"
            elif row != to_row:
                key = "Up" if to_row < row else "Down"
            else:
                key = "Left" if to_column < column else "Right"
            if not self.move(key):
                raise Failure("%s from %d towards %d: Orca said no place" % (key, self.at, target))
        raise Failure("the cursor did not reach %d" % target)

    def learn_board(self):
        if not self.move("Home"):
            raise Failure("Home: Orca said no place")
        for p in walk_order():
            self.go_to(p)
        unknown = [p for p in range(TILES) if self.kinds[p] is None]
        if unknown:
            raise Failure("no name heard for the tiles at %s" % unknown)

    def take(self, pair, last):
        for number, p in enumerate(pair):
            self.go_to(p)
            wanted = "選びました" if number == 0 else (
                "勝ちです" if last else "の組を取りました")
            if self.ears.press("space", re.compile(wanted)) is None:
                raise Failure("space on %d: Orca did not say %s" % (p, wanted))
        for p in pair:
            self.present[p] = False
        # The cursor moved off the pair silently: Home says where it is now,
        # or nothing when it was there already.
        if not self.move("Home"):
            self.at = self.present.index(True)


def playout(kinds, chooser):
    """One game played by the rules in the head: a kind whose tiles left
    are all free is taken at once; otherwise a pair high in the stack and
    holding many tiles, chosen with a little chance. Returns the pairs, or
    None when it ends in a stalemate."""
    present, order = [True] * TILES, []

    def weight(p):
        return place(p)[0] + sum(1 for q in BELOW[p] if present[q])
    while any(present):
        free, left = {}, {}
        for p in range(TILES):
            if present[p]:
                left[kinds[p]] = left.get(kinds[p], 0) + 1
                if is_free(present, p):
                    free.setdefault(kinds[p], []).append(p)
        pairs = []
        for kind, tiles in free.items():
            if len(tiles) >= 2 and len(tiles) == left[kind]:
                pairs = [(tiles[0], tiles[1])]
                break
            pairs += [(a, b) for i, a in enumerate(tiles) for b in tiles[i + 1:]]
        if not pairs:
            return None
        best = max(weight(a) + weight(b) for a, b in pairs)
        pair = chooser.choice([(a, b) for a, b in pairs
                               if weight(a) + weight(b) >= best - chooser.random() * 3])
        present[pair[0]] = present[pair[1]] = False
        order.append(pair)
    return order


BELOW = [[q for q in range(TILES) if p in resting_on(q)] for p in range(TILES)]


def clearing_order(kinds):
    chooser = random.Random(1)
    for _ in range(PLAYOUTS):
        order = playout(kinds, chooser)
        if order:
            return order
    raise Failure("no clearing order found in %d games played in the head" % PLAYOUTS)


CLEARING = re.compile("解ける組")
LOST = re.compile("解けません|解けなくなります")


def take_by_clearing_key(ears, last):
    """C, a tile of a pair that keeps the deal clearable; Space; C with it
    selected, its partner in such a pair; Space."""
    steps = [("c", CLEARING, "a tile of a pair that keeps the deal clearable"),
             ("space", re.compile("選びました"), "a pick"),
             ("c", CLEARING, "the partner that keeps the deal clearable"),
             ("space", re.compile("勝ちです" if last else "の組を取りました"), "the pair taken")]
    for key, wanted, what in steps:
        heard = ears.press(key, re.compile(wanted.pattern + "|" + LOST.pattern))
        if heard is None or LOST.search(heard):
            raise Failure("%s: Orca said %r, not %s" % (key, heard, what))


def play_by_clearing_key(ears):
    for left in range(TILES, 0, -2):
        take_by_clearing_key(ears, last=left == 2)


PARTNER = re.compile("相手あり")
# F's landing: 相手あり with its place, or 相手なし alone.
LANDING = re.compile(r"相手あり、.*列目|相手なし")
TAKEN = re.compile("勝ちです|の組を取りました|もう取れません")
LOSS = re.compile("もう解けません")
LOSS_WAIT = 1.0


def place_heard(heard):
    return PLACE.findall(heard)[-1]


def next_with_partner(ears, avoid):
    """F until a tile said to have a free partner, not one to avoid; the
    places passed over once allow any."""
    seen = set()
    for _ in range(2 * TILES):
        heard = ears.press("f", LANDING)
        if heard is None:
            raise Failure("F: Orca said neither 相手あり nor 相手なし")
        if not PARTNER.search(heard):
            continue
        at = place_heard(heard)
        if at not in avoid:
            return at
        if at in seen:
            avoid.clear()
        seen.add(at)
    raise Failure("F found no tile said to have a free partner")


def take_alone(ears, avoid):
    """One pair found alone; True when the game is won."""
    first = next_with_partner(ears, avoid)
    if ears.press("space", re.compile("選びました")) is None:
        raise Failure("space: Orca did not say the pick")
    if ears.press("p", PLACE) is None:
        raise Failure("P: Orca said no place")
    heard = ears.press("space", TAKEN)
    if heard is None:
        raise Failure("space on the partner: Orca did not say the pair taken")
    if "勝ちです" in heard:
        return True
    if "もう取れません" in heard:
        # The stalemate notice: OK, then back to a board that can be cleared.
        ears.press("space", re.compile("盤面"))
    elif "もう解けません" not in heard and ears.session.heard(LOSS, LOSS_WAIT) is None:
        # The solver answers after the move: the loss, when there is one,
        # follows the pair's own news.
        return False
    avoid.add(first)
    if ears.press("ctrl+b", re.compile("解ける所まで戻しました")) is None:
        raise Failure("Ctrl+B: Orca did not say the board taken back")
    return False


def play_alone(ears):
    avoid = set()
    for _ in range(4 * TILES):
        if take_alone(ears, avoid):
            return
    raise Failure("the deal was not cleared in %d pairs" % (4 * TILES))


def play_by_plan(ears):
    player = Player(ears)
    player.learn_board()
    order = clearing_order(player.kinds)
    for count, pair in enumerate(order, 1):
        player.take(pair, last=count == len(order))


def choose_deal(ears, number):
    # Right after Orca starts, a key with Alt can be lost: a player who hears
    # nothing presses it again.
    for _ in range(3):
        if ears.press("alt+g", re.compile("新しいゲーム")) is not None:
            break
    else:
        raise Failure("Alt+G: Orca did not say the Game menu")
    if ears.press("g", re.compile("ゲーム番号")) is None:
        raise Failure("G: Orca did not say the number dialog")
    for digit in str(number):
        ears.session.keys(digit)
    if ears.press("Return", re.compile("ゲーム%d番" % number)) is None:
        raise Failure("Return: Orca did not say game %d" % number)


def play(session, game_path, number, how):
    game = subprocess.Popen([game_path], env=session.env)
    try:
        session.window_ready("^Kolvash #")
        session.start_orca()
        ears = Ears(session)
        started = time.monotonic()
        choose_deal(ears, number)
        {"plan": play_by_plan, "alone": play_alone, "clearing": play_by_clearing_key}[how](ears)
        print("deal %d cleared from speech alone, %s: %d keys, %.0f s"
              % (number, {"plan": "planned by the player", "alone": "found pair by pair",
                          "clearing": "by the clearing key"}[how],
                 ears.keys, time.monotonic() - started))
    finally:
        game.kill()
        game.wait()


def main():
    arguments = sys.argv[1:]
    how = "clearing"
    for option in ("--plan", "--alone"):
        if option in arguments:
            arguments.remove(option)
            how = option[2:]
    if len(arguments) not in (1, 2):
        print(__doc__)
        return 2
    number = int(arguments[1]) if len(arguments) == 2 else DEAL
    return orca_session.run(lambda session: play(session, arguments[0], number, how),
                            Failure)


if __name__ == "__main__":
    sys.exit(main())
