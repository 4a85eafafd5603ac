#ifndef TESTS_CLIMATE_CLIMATETESTUTILS_H
#define TESTS_CLIMATE_CLIMATETESTUTILS_H

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/MessageHandler.h"
#include "base/MessageHandlerRegistry.h"

namespace climate_test {

/*! A fresh, empty folder for one test; removed again on destruction. */
class TempDir {
public:
    explicit TempDir(const std::string & name) {
        path_ = std::filesystem::temp_directory_path()
                / ("morvena_climate_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    /*! Path of \a name inside the folder. */
    std::string file(const std::string & name) const { return (path_ / name).string(); }
    std::string str() const { return path_.string(); }
    /*! Names of the entries of the folder, sorted. */
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto & e : std::filesystem::directory_iterator(path_))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
private:
    std::filesystem::path path_;
};

/*! Writes \a content byte for byte. */
inline void writeFile(const std::string & path, const std::string & content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

/*! The whole content of a file; empty when it cannot be read. */
inline std::string readFile(const std::string & path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/*! Collects all messages while it lives. */
class MessageCollector : public ZBL::MessageHandler {
public:
    MessageCollector() { ZBL::MessageHandlerRegistry::instance().setMessageHandler(this); }
    ~MessageCollector() override { ZBL::MessageHandlerRegistry::instance().setDefaultMsgHandler(); }
    void msg(const std::string & text, ZBL::msg_type_t type, const char * functionId, int) override {
        texts.push_back(text);
        types.push_back(type);
        ids.push_back(functionId != nullptr ? functionId : "");
    }
    std::vector<std::string>        texts;
    std::vector<ZBL::msg_type_t>    types;
    std::vector<std::string>        ids;
};

} // namespace climate_test

#endif // TESTS_CLIMATE_CLIMATETESTUTILS_H
