#ifndef TESTS_SUPPORT_EXPORTEDSYMBOLS_H
#define TESTS_SUPPORT_EXPORTEDSYMBOLS_H

// The dynamic symbols that a built shared library defines, as "nm -D" lists them.

#include <cstdio>
#include <set>
#include <string>

namespace test_support {

/*! The names of the dynamic symbols that the shared library \a path
    defines; \a output receives what "nm -D" wrote and \a ok whether it ran
    successfully. */
inline std::set<std::string> exportedSymbols(const std::string & path, std::string & output, bool & ok) {
    const std::string command = "nm -D --defined-only '" + path + "' 2>&1";
    std::set<std::string> symbols;
    output.clear();
    FILE * pipe = ::popen(command.c_str(), "r");
    ok = pipe != nullptr;
    if (!ok)
        return symbols;
    char line[1024];
    while (std::fgets(line, sizeof(line), pipe) != nullptr) {
        output += line;
        char address[64], type[8], name[512];
        if (std::sscanf(line, "%63s %7s %511s", address, type, name) == 3)
            symbols.insert(name);
    }
    ok = ::pclose(pipe) == 0;
    return symbols;
}

} // namespace test_support

#endif // TESTS_SUPPORT_EXPORTEDSYMBOLS_H
