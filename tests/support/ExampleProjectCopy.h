#ifndef TESTS_SUPPORT_EXAMPLEPROJECTCOPY_H
#define TESTS_SUPPORT_EXAMPLEPROJECTCOPY_H

// Copies of the shipped example projects for program runs, and the content
// of a results folder, to tell whether a run changed it.

#include <filesystem>
#include <map>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace test_support {

/*! Copies the example projects, materials and climate into \a dir and sets
    the duration of \a project (a file name in the examples' projects
    folder); returns the project file's path. Needs MORVENA_SOURCE_DIR. */
inline std::string prepareExample(const TempFolder & dir, const std::string & project, const std::string & duration) {
    const std::filesystem::path examples = std::filesystem::path(MORVENA_SOURCE_DIR) / "examples";
    for (const char * sub : {"projects", "materials", "climate"})
        std::filesystem::copy(examples / sub, dir.path() / sub, std::filesystem::copy_options::recursive);
    const std::string file = (dir.path() / "projects" / project).string();
    std::string text = readFile(file);
    const std::regex durationLine("(DURATION +=) [^\\n]*");
    EXPECT_TRUE(std::regex_search(text, durationLine));
    writeFile(file, std::regex_replace(text, durationLine, "$1 " + duration));
    return file;
}

/*! Name and content of every file of \a folder. */
inline std::map<std::string, std::string> folderContent(const std::string & folder) {
    std::map<std::string, std::string> content;
    for (const auto & e : std::filesystem::directory_iterator(folder))
        if (e.is_regular_file())
            content[e.path().filename().string()] = readFile(e.path().string());
    return content;
}

} // namespace test_support

#endif // TESTS_SUPPORT_EXAMPLEPROJECTCOPY_H
