// A stand-in for the version-4 project converter with its exact exports:
// a project whose path holds "fail" fails with an error text; any other is
// "converted" by writing "Q5_<name>" beside it.

#include <fstream>
#include <string>

namespace {
std::string g_error;
std::string g_calls;
}

extern "C" const char * _get_version() { return "1.6.5"; }

extern "C" bool _convert_project(const char * dataFolder, const char * projectFile) {
    const std::string project = projectFile;
    g_calls += std::string(dataFolder) + "|" + project + "\n";
    if (project.find("fail") != std::string::npos) {
        g_error = "Unknown keyword 'WALL' in line 3.";
        return false;
    }
    g_error.clear();
    const std::string::size_type slash = project.rfind('/');
    std::ofstream(project.substr(0, slash + 1) + "Q5_" + project.substr(slash + 1)) << "converted\n";
    return true;
}

extern "C" const char * _get_error_msg() { return g_error.c_str(); }
extern "C" const char * fake_calls() { return g_calls.c_str(); }
