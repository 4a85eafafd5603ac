// A stand-in for the output converter library with its exact exports.
// WITHOUT_SHOW leaves out "_show_outputConverter".

#include <string>

namespace {
std::string g_folder;
int g_shows = 0;
}

extern "C" const char * _get_version() { return "1.6.0"; }

#ifndef WITHOUT_SHOW
extern "C" int _show_outputConverter(const char * folder) {
    g_folder = folder != nullptr ? folder : "<null>";
    ++g_shows;
    return 1;
}
#endif

extern "C" const char * fake_last_folder() { return g_folder.c_str(); }
extern "C" int fake_show_count() { return g_shows; }
