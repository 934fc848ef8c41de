// Folians command-line entry: for now it reads a move list and prints it back.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: folians FILE\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "folians: cannot open %s\n", argv[1]);
        return 1;
    }
    std::string line;
    while (std::getline(in, line)) std::cout << line << '\n';
    return 0;
}
