// The check of pictures that another program wrote (the main window's own
// pictures, taken with "--screenshot"): each file must show at least the
// given number of colours. Arguments: least number of colours, the files.
// Exit code 0 when every file passed.

#include <cstdlib>
#include <exception>
#include <iostream>

#include "tests/gui/PictureContent.h"

#include "tests/gui/program_pictures/ProgramPictures.h"

int checkPictures(int argc, char ** argv) {
    if (argc < 3) {
        std::cerr << "usage: check_pictures <least number of colours> <picture>...\n";
        return 2;
    }
    const int colours = std::atoi(argv[1]);
    int failed = 0;
    for (int i = 2; i < argc; ++i) {
        try {
            picture_content::requireContent(argv[i], colours);
        }
        catch (const std::exception & e) {
            std::cerr << e.what() << "\n";
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
