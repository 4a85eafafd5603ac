/*
 * Builds the tree of example projects by walking a folder recursively. scan() has listFolder()
 * sort the names into folders and files, calls itself for each folder, and then adds the files
 * that isProjectFile() accepts, so folders come before files on every level. When asked to, it
 * also reads each project to mark those that fail.
 */
#include "gui/tools/ExampleCatalog.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "model/MorProject.h"

namespace MORVENA {

std::string ExampleCatalog::caption(const std::string & folderName) {
    std::string name = folderName;
    const std::string::size_type first = name.find('_');
    // Only the position of the '_' counts, not whether digits precede it: "010_Roof" gives "Roof",
    // and "ab_Roof" does too. Without a '_' find() returns npos, which matches neither index.
    if (first == 2 || first == 3)
        name.erase(0, first + 1);
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

namespace {

/*! The names in \a folder, folders and regular files apart, sorted. */
void listFolder(const ZBL::Path & folder, std::vector<std::string> & folders, std::vector<std::string> & files) {
    std::error_code ec;
    // The error code overloads do not throw for a missing or unreadable folder; ec is set, the
    // loop does not run and both lists stay as they were.
    std::filesystem::directory_iterator it(std::filesystem::u8path(folder.absolutePath().str()), ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().u8string();
        if (name.empty() || name[0] == '.')
            continue;
        // Kept apart from ec, so that an entry whose type cannot be determined is skipped without
        // ending the loop.
        std::error_code typeError;
        if (it->is_directory(typeError))
            folders.push_back(name);
        else if (it->is_regular_file(typeError))
            files.push_back(name);
    }
    // Directory iteration has no defined order. The sort compares bytes, so capitals come before
    // small letters.
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
}

bool isProjectFile(const std::string & name) {
    // The size test demands at least one character before the extension, so a bare ".qpj" does not
    // count.
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".qpj") == 0;
}

} // namespace

std::vector<ExampleEntry> ExampleCatalog::scan(const ZBL::Path & folder, bool readProjects,
                                               const std::string & programPath, const ErrorReport & report) {
    std::vector<ExampleEntry> entries;
    std::vector<std::string> folders, files;
    listFolder(folder, folders, files);
    for (const std::string & name : folders) {
        ExampleEntry entry;
        entry.folder = true;
        entry.caption = caption(name);
        entry.children = scan(folder / name, readProjects, programPath, report);
        // A folder without a project at any depth comes back with no children and is left out.
        if (!entry.children.empty())
            entries.push_back(entry);
    }
    for (const std::string & name : files) {
        if (!isProjectFile(name))
            continue;
        ExampleEntry entry;
        const ZBL::Path file = (folder / name).absolutePath();
        entry.path = file.str();
        entry.caption = name;
        if (readProjects) {
            try {
                // A new project for each file, so nothing from one example carries over into the
                // next.
                MorProject project;
                project.solverFlags.programPath = programPath;
                std::string error;
                if (project.read(file, error) != 0) {
                    entry.caption = name + " (?)";
                }
                else {
                    entry.hint = "This is a great example.";
                }
            }
            catch (const std::exception & e) {
                // The entry is still added below, with its path but without a caption.
                entry.caption.clear();
                if (report)
                    report(std::string("This example creats an error while reading.\n") + e.what());
            }
        }
        entries.push_back(entry);
    }
    return entries;
}

} // namespace MORVENA
