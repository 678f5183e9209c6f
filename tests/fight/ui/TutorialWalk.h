#pragma once
// The fight tutorial's walk through, step by step: what each step shows and what the player does there. Shared by
// the tutorial's own scene test and the test of a whole first start.
#include <vector>

namespace arvolt::test {

// One step of the walk through: the text it shows (-1: no box), the arrow group and arrows it shows (-1: none),
// the cards and fields it allows, and what the player does there; a computer step is left to the scripted opponent.
struct Expect {
    int step;
    int text;
    int container;
    std::vector<int> arrows;
    std::vector<int> slots;
    std::vector<int> fields;
    // DRAG_BEGIN lifts the slot's card and holds it; DROP carries the held card to the field and lets go.
    enum class Do { GOT_IT, DRAG_BEGIN, DROP, DRAG, WAIT, OPEN_DETAIL, CLOSE_DETAIL } action;
    int slot = -1;
    int field = -1;
};

// The whole tutorial, with the second wall on the given field (1 or 2).
inline std::vector<Expect> Walk(int secondWallField) {
    using Do = Expect::Do;
    return {
        // The walls-first lock of the player's turn lets the walls be lifted, but no field takes them yet.
        {0, 0, 0, {0, 1}, {0, 1}, {}, Do::GOT_IT},
        {1, 1, 0, {0, 1}, {0, 1}, {3}, Do::DRAG_BEGIN, 0},
        {2, 2, 1, {2}, {0, 1}, {3}, Do::DROP, -1, 3},
        {3, -1, -1, {}, {}, {}, Do::WAIT},
        {4, 3, 0, {1}, {1}, {}, Do::DRAG_BEGIN, 1},  // only the wall still in hand is marked
        {5, 4, 2, {3, 4}, {1}, {1, 2}, Do::DROP, -1, secondWallField},
        {6, -1, -1, {}, {}, {}, Do::WAIT},
        {7, 5, 3, {5}, {}, {}, Do::OPEN_DETAIL},
        {8, 6, 4, {6}, {}, {}, Do::GOT_IT},
        {9, 7, 5, {7}, {}, {}, Do::GOT_IT},
        {10, 8, 6, {8}, {}, {}, Do::GOT_IT},
        {11, 9, 7, {9}, {}, {}, Do::GOT_IT},
        {12, 10, 8, {10, 11}, {}, {}, Do::GOT_IT},
        {13, 11, 8, {10, 11}, {}, {}, Do::GOT_IT},
        {14, 12, 8, {10, 11}, {}, {}, Do::GOT_IT},
        {15, 13, 9, {12}, {}, {}, Do::GOT_IT},
        {16, 14, 10, {13}, {}, {}, Do::GOT_IT},
        {17, 15, 11, {14}, {}, {}, Do::CLOSE_DETAIL},
        {18, 16, 3, {5}, {}, {}, Do::GOT_IT},
        {19, 17, 12, {15}, {2}, {7}, Do::DRAG, 2, 7},
        {20, -1, -1, {}, {}, {}, Do::WAIT},
        {21, 18, -1, {}, {}, {}, Do::GOT_IT},
        {22, 19, 13, {17}, {}, {}, Do::GOT_IT},
        {23, 20, 13, {16, 17}, {4}, {}, Do::DRAG_BEGIN, 4},  // the captured card stays marked
        {24, 21, 14, {18}, {4}, {10}, Do::DROP, -1, 10},
        {25, -1, -1, {}, {}, {}, Do::WAIT},
        {26, 22, -1, {}, {}, {}, Do::GOT_IT},
        {27, 23, 15, {19}, {5}, {8}, Do::DRAG_BEGIN, 5},
        {28, 24, 16, {20}, {5}, {8}, Do::DROP, -1, 8},
        {29, -1, -1, {}, {}, {}, Do::WAIT},
        {30, 25, -1, {}, {}, {}, Do::GOT_IT},  // the hand waits for the last step, which frees it
    };
}

}  // namespace arvolt::test
