#include "climate/ClimateConfigUtils.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <filesystem>
#include <istream>

#include "base/FormatString.h"
#include "base/Message.h"
#include "base/StringUtils.h"

#include "climate/ClimateConfig.h"
#include "climate/ClimateTextIO.h"

namespace CCONF {

bool readTagLine(std::istream & in, std::string & key, std::string & value) {
    getTextLine(in, value);
    std::size_t lt = value.find('<');
    if (lt == std::string::npos)
        return false;
    std::size_t gt = value.find('>');
    if (gt == std::string::npos)
        return false;
    // a ">" before the "<" leaves no key text
    std::string k = (gt > lt) ? value.substr(lt + 1, gt - lt - 1) : std::string();
    std::string v = value.substr(gt + 1);
    std::size_t eq = k.find('=');
    if (eq != std::string::npos) {
        v = k.substr(eq + 1);
        k.erase(eq);
    }
    key = k;
    value = v;
    return true;
}


int readSpacing(const std::string & line) {
    std::size_t pos = line.find("Leer");
    std::size_t len = 4;
    if (pos == std::string::npos) {
        pos = line.find("Space");
        len = 5;
        if (pos == std::string::npos)
            return -1;
    }
    std::string countText = ZBL::trim_copy(line.substr(pos + len), " \t\r");
    unsigned int count = 0;
    try {
        count = ZBL::string2val<unsigned int>(countText);
    }
    catch (...) {
        count = 0;
    }
    // -1 is reserved for "no spacing line"
    return count > static_cast<unsigned int>(INT_MAX) ? INT_MAX : static_cast<int>(count);
}


std::vector<ZBL::Path> findConfigFiles(const ZBL::Path & folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder.str()), ec);
    if (!ec) {
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            if (ec)
                break;
            std::error_code ec2;
            // regular files only: a folder named "x.cfg" is no configuration
            if (!it->is_regular_file(ec2) || ec2)
                continue;
            std::string name = it->path().filename().string();
            if (name.size() < 4 || ZBL::string_tolower(name.substr(name.size() - 4)) != ".cfg")
                continue;
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    std::vector<ZBL::Path> files;
    files.reserve(names.size());
    for (const std::string & name : names)
        files.push_back(folder / name);
    return files;
}


std::vector<ClimateConfig> readConfigs(const std::vector<ZBL::Path> & files) {
    const char * const FUNC_ID = "[CCONF::readConfigs]";
    std::vector<ClimateConfig> configs;
    for (const ZBL::Path & file : files) {
        // a file that fails to read must not hide the others
        try {
            configs.push_back(ClimateConfig(file));
        }
        catch (std::exception & ex) {
            ZBL::message(ZBL::FormatString("Skipping climate import configuration '%1': %2")
                         .arg(file).arg(ex.what()), ZBL::MSG_WARNING, FUNC_ID, -1);
        }
        catch (...) {
            ZBL::message(ZBL::FormatString("Skipping climate import configuration '%1': unknown error")
                         .arg(file), ZBL::MSG_WARNING, FUNC_ID, -1);
        }
    }
    return configs;
}


double meanWindDirection(double a, double b) {
    const double PI = 3.14159265358979323846;
    double ra = a * PI / 180.0;
    double rb = b * PI / 180.0;
    double m = std::atan2(std::sin(ra) + std::sin(rb), std::cos(ra) + std::cos(rb)) * 180.0 / PI;
    return (m > 0) ? m : m + 360.0;
}

} // namespace CCONF
