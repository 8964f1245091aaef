#include <iostream>

int main() {
    std::cerr << "baccarat: the game is not built yet\n";
    return 1;
}
