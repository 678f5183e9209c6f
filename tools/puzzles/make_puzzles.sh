#!/bin/sh
# Rebuilds content/puzzles.json from scratch and checks it:
#  1. ten batches of the puzzle generator, played headless (seeds 1..10): 100 random candidates each, every
#     candidate replayed with a randomly moving player against the hard opponent until won or 50 matches;
#  2. every candidate of the ten result files played 200 times with the hard strategy on the player side and
#     200 times with a random player, both against the hard opponent; candidates the hard strategy wins in
#     less than 30 % of its games are dropped; the random player's win share sets the difficulty (at least
#     30 %: EASY, 8 to 30 %: MEDIUM, below 8 %: HARD); twelve per difficulty are taken, those the hard strategy
#     wins most often first;
#  3. the chosen puzzles checked once more with 200 new hard-against-hard games each (exit 1 below 30 %).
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
    --min-share 0.3 >"$WORK/puzzles.json"
mv "$WORK/puzzles.json" content/puzzles.json
"$TOOL" puzzles check --games 200 --seed 99 --min-share 0.3
