// One program for all picture sets of the whole program:
//   program_pictures <set> <arguments of the set>
// The set's name is taken out of the arguments, so the set sees the
// program's own path first as a program started on its own would.

#include <cstring>
#include <iostream>
#include <vector>

#include "tests/gui/program_pictures/ProgramPictures.h"

namespace {

struct PictureSet {
    const char * name;
    int (*run)(int argc, char ** argv);
};

const PictureSet sets[] = {
    { "construction_screens", constructionScreens },     { "conditions_screens", conditionsScreens },
    { "condition_screens", conditionScreens },           { "output_screens", outputScreens },
    { "outputs_view_screens", outputsViewScreens },
    { "tool_screens", toolScreens },                     { "climate_screens", climateScreens },
    { "materials_view_screens", materialsViewScreens },  { "package_screens", packageScreens },
    { "material_screens", materialScreens },              { "layout_screens", layoutScreens },
    { "frame_screens", frameScreens },                    { "check_pictures", checkPictures },
};

} // namespace

int main(int argc, char ** argv) {
    if (argc >= 2)
        for (const PictureSet & set : sets)
            if (std::strcmp(argv[1], set.name) == 0) {
                std::vector<char *> rest{ argv[0] };
                rest.insert(rest.end(), argv + 2, argv + argc);
                rest.push_back(nullptr);
                return set.run(argc - 1, rest.data());
            }
    std::cerr << "usage: program_pictures <set> <arguments>; sets:";
    for (const PictureSet & set : sets)
        std::cerr << ' ' << set.name;
    std::cerr << '\n';
    return 2;
}
