#!/bin/sh
# Rebuilds content/puzzles.json from scratch and checks it:
#  1. ten batches of the puzzle generator, played headless (seeds 1..10): 100 random candidates each, every
#     candidate replayed with a randomly moving player against the hard opponent until won or 50 matches;
#  2. every candidate of the ten result files read twice, with the computer and with the player moving first;
#     each reading played 200 times with the hard strategy on the player side and 200 times with a random
#     player, both against the hard opponent; readings the hard strategy wins in less than 40 % of its games
#     are dropped; the random player's win share sets the difficulty (at least 30 %: EASY, 8 to 30 %: MEDIUM,
#     below 8 %: HARD); each difficulty takes twelve, the best reading of either first mover in turn (those
#     the hard strategy wins most often first), a candidate at most once;
#  3. the chosen puzzles checked once more with 200 new hard-against-hard games each (exit 1 below 40 %).
# Usage: tools/puzzles/make_puzzles.sh [path to arvolt-tool]
set -eu
cd "$(dirname "$0")/../.."
TOOL=${1:-build/debug/bin/arvolt-tool}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
for seed in 1 2 3 4 5 6 7 8 9 10; do
    "$TOOL" puzzles generate --seed "$seed" --out "$WORK" 2>/dev/null >/dev/null
done
"$TOOL" puzzles select --results "$WORK"/PuzzleResults/*.json --games 200 --seed 5 --per-difficulty 12 \
    --min-share 0.4 >"$WORK/puzzles.json"
mv "$WORK/puzzles.json" content/puzzles.json
"$TOOL" puzzles check --games 200 --seed 99 --min-share 0.4
