// Stand-in for the indoor-climate generator library: writes the files the
// environment variable FAKE_AEROGEN_MODE asks for into the climate folder it
// is given and returns their paths. Modes: "both" (default), "humidity"
// (only the humidity file), "none" (both buffers left empty), "fill" (both
// buffers filled to their last character, no terminator).

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <type_traits>

#include "gui/conditions/AerogenEntry.h"

namespace {

void writeFile(const std::string & path, char * buffer) {
    std::ofstream out(path);
    out << "0 20\n8760 20\n";
    std::strcpy(buffer, path.c_str());
}

} // namespace

extern "C" __attribute__((visibility("default"))) void showAerogen(const char * climateFolder, char * temperature,
                                                                  char * humidity) {
    const char * env = std::getenv("FAKE_AEROGEN_MODE");
    const std::string mode = env != nullptr ? env : "both";
    const std::string folder = climateFolder;
    if (mode == "fill") {
        std::memset(temperature, 'x', MORVENA::AEROGEN_BUFFER_SIZE);
        std::memset(humidity, 'y', MORVENA::AEROGEN_BUFFER_SIZE);
        return;
    }
    if (mode == "both")
        writeFile(folder + "/t.ccd", temperature);
    if (mode == "both" || mode == "humidity")
        writeFile(folder + "/rh.ccd", humidity);
    if (mode == "humidity")
        std::strcpy(temperature, (folder + "/t.ccd").c_str());
}

static_assert(std::is_same<decltype(&showAerogen), ShowAerogenFunction>::value,
              "the fake's entry has the signature the program calls");
