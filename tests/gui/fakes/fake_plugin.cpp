// A stand-in for a plug-in library with the exact exports. The texts come
// from PLUGIN_NAME, PLUGIN_VERSION and PLUGIN_ARGS; ONLY_VERSION leaves out
// every export but "_get_version"; PLUGIN_RESULT is what "_show_plugin"
// answers. "fake_record" tells what the last call received.

#include <string>

namespace {
std::string g_record;
}

extern "C" const char * _get_version() { return PLUGIN_VERSION; }

#ifndef ONLY_VERSION
extern "C" const char * _get_plugin_name() { return PLUGIN_NAME; }
extern "C" const char * _get_argument_info() { return PLUGIN_ARGS; }

extern "C" bool _show_plugin(int argc, const char ** argv) {
    g_record = std::to_string(argc);
    for (int i = 0; i < 10; ++i)
        g_record += std::string("|") + (argv[i] != nullptr ? argv[i] : "<null>");
    return PLUGIN_RESULT;
}
#endif

extern "C" const char * fake_record() { return g_record.c_str(); }
