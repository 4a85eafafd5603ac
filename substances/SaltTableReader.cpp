#include "substances/SaltTableReader.h"

#include <sstream>

namespace SALT_LIB {

bool explode_entries(const std::string & text, std::vector<std::string> & entries, const std::string & keyword) {
    entries.clear();
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.find(keyword) != std::string::npos) {
            entries.push_back(line + "\n");
        }
        else {
            if (entries.empty())
                return false;
            entries.back() += line + "\n";
        }
    }
    return true;
}

} // namespace SALT_LIB
