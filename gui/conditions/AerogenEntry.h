#ifndef GUI_AEROGENENTRY_H
#define GUI_AEROGENENTRY_H

#include <cstddef>

/*! The one entry of the outside indoor-climate generator library: shows its
    dialog and writes the full paths of the two climate data files it created
    (indoor temperature, indoor relative humidity) into the two buffers of
    AEROGEN_BUFFER_SIZE characters, zero-terminated, or leaves them empty.
    The first argument is the climate database folder (UTF-8, '/'). */
extern "C" {
typedef void (*ShowAerogenFunction)(const char * climateFolder, char * temperatureFile, char * humidityFile);
}

namespace MORVENA {

/*! Size of each of the two buffers. */
constexpr std::size_t AEROGEN_BUFFER_SIZE = 10000;
/*! The entry's name. */
constexpr const char * AEROGEN_ENTRY = "showAerogen";
/*! The library's name as the installation knows it. */
constexpr const char * AEROGEN_LIBRARY = "Aerogen.dll";

} // namespace MORVENA

#endif // GUI_AEROGENENTRY_H
