// arvolt-server's entry point.
#include <cstdio>

int main() {
    std::fprintf(stderr, "arvolt-server: the server comes with its own work\n");
    return 1;
}
