// The game's entry point.
#include <cstdio>

int main() {
    std::fprintf(stderr, "arvolt: the game window comes with the engine layer\n");
    return 1;
}
