// The program Morvena5: the editor of simulation projects.

#include "gui/Morvena5Start.h"

int main(int argc, char ** argv) {
    return MORVENA::Morvena5Start::run(argc, argv);
}
