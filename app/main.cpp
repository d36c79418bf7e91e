// The game's entry point. Until the app shell exists it only reports how far it goes.
#include <cstdio>

int main() {
    std::puts("Velmora: the game model is built; the window and screens are not there yet.");
    return 0;
}
