// Writes the board pictures (stones, wood, watermark masks, "wrong") as PNG files into the
// folder named by its argument, for the program's resource folder. Run by the build.
#include <cstdio>
#include <string>

#include "shell/BoardPictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_board_pictures FOLDER\n");
        return 2;
    }
    std::string error;
    if (!WriteBoardPictures(argv[1], error)) {
        std::fprintf(stderr, "make_board_pictures: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
