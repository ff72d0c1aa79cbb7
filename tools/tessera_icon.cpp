// Writes the application's icon, drawn by the art generator, as a PNG (the build runs it for
// the installed icon).
//   tessera_icon OUT.png
#include <cstdio>

#include "scenes/art/AppIcon.h"
#include "scenes/art/ContactSheet.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tessera_icon OUT.png\n");
        return 2;
    }
    return WritePng(argv[1], *DrawAppIcon()) ? 0 : 1;
}
