#include "gui/main_window/ProjectSession.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>
#include <stdexcept>

#include "base/Exception.h"
#include "base/FileReader.h"
#include "base/StringUtils.h"
#include "base/Message.h"
#include "gui/common/MorConfig.h"
#include "materials/Material.h"
#include "model/MorProject.h"

namespace MORVENA {

ProjectSession::ProjectSession(MorConfig & config, MorProject ** published) :
    m_config(config),
    m_published(published)
{
    if (m_published != nullptr)
        *m_published = nullptr;
}

ProjectSession::~ProjectSession() {
    setProject(nullptr);
}

void ProjectSession::setProject(MorProject * project) {
    m_project.reset(project);
    if (m_published != nullptr)
        *m_published = project;
    if (project == nullptr)
        m_fileTime = 0;
}

std::string ProjectSession::programPath() const {
    return (m_config.installDir() / m_programName).absolutePath().str();
}

void ProjectSession::setProjectDir(const ZBL::Path & directory, const char * functionId, const char * failure,
                                   bool asError) {
    try {
        m_project->placeholders.setPlaceholder(PathPlaceholders::PROJECT, directory);
        m_config.setPlaceholderPath(PathPlaceholders::PROJECT, directory);
    }
    catch (const ZBL::Exception & e) {
        ZBL::message(std::string(failure) + e.what(), asError ? ZBL::MSG_ERROR : ZBL::MSG_WARNING, functionId, -1);
    }
}

int ProjectSession::open(const ZBL::Path & path, std::string & errorText) {
    discard();
    try {
        setProject(new MorProject);
        m_project->solverFlags.programPath = programPath();
        const int result = m_project->read(path, errorText);
        if (result != 0) {
            discard();
            return result;
        }
        m_project->changeNotify = m_notify;
        if (!hasDirectoriesSection(path))
            for (int i = PathPlaceholders::MATERIALS; i <= PathPlaceholders::USER_CLIMATE; ++i)
                m_defaultedDirectories.push_back(m_project->placeholders.directory(i));
        setProjectDir(path.absolutePath().parentPath(), "TMorMainForm::openProject",
                      "Error while setting placeholder!\n", false);
        m_project->placeholders.setPlaceholder(PathPlaceholders::INSTALL, m_config.installDir());
        recordFileTime();
        return 0;
    }
    catch (const std::exception & e) {
        discard();
        errorText = e.what();
        return -1;
    }
}

void ProjectSession::write(const ZBL::Path & path) {
    MorProject & p = *m_project;
    p.lastEdited = timeText(std::time(nullptr));
    p.outputs.outputFolder = resultsDirectory(path);
    setProjectDir(path.absolutePath().parentPath(), "TMorMainForm::writeProject",
                  "Error while setting placholder paths", true);
    // Unchanged directories that the file did not hold are left out.
    std::vector<ZBL::Path> kept;
    if (!m_defaultedDirectories.empty()) {
        for (int i = PathPlaceholders::MATERIALS; i <= PathPlaceholders::USER_CLIMATE; ++i)
            kept.push_back(p.placeholders.directory(i));
        bool unchanged = true;
        for (std::size_t i = 0; i < kept.size(); ++i)
            unchanged = unchanged && kept[i].str() == m_defaultedDirectories[i].str();
        if (!unchanged)
            kept.clear();
    }
    auto setDirectories = [&p](const std::vector<ZBL::Path> & dirs, bool empty) {
        for (std::size_t i = 0; i < dirs.size(); ++i)
            p.placeholders.setPlaceholder(static_cast<PathPlaceholders::data_directories_t>(
                                              PathPlaceholders::MATERIALS + static_cast<int>(i)),
                                          empty ? ZBL::Path() : dirs[i]);
    };
    setDirectories(kept, true);
    // A backup that cannot be made is reported; the save goes on.
    std::string backupFailure;
    auto reportBackupFailure = [&backupFailure]() {
        if (!backupFailure.empty())
            ZBL::message("Error while creating project backup" + backupFailure, ZBL::MSG_ERROR,
                         "TMorMainForm::writeProject", -1);
    };
    try {
        p.write(path, &backupFailure);
    }
    catch (...) {
        reportBackupFailure();
        setDirectories(kept, false);
        throw;
    }
    reportBackupFailure();
    setDirectories(kept, false);
    p.projectFile = path.absolutePath();
    recordFileTime();
}

bool ProjectSession::savesAsItIs() {
    if (!m_project || !m_project->projectFile.isFile())
        return false;
    const ZBL::Path file = m_project->projectFile.absolutePath();
    // beside the file, with its name but another extension: the results
    // folder that a save writes follows the name. A trial file that exists
    // (left by a check that did not end, or a file of the user's) is never
    // written or removed; the next free name is taken.
    const std::string stem = (file.parentPath() / file.filename().withoutExtension().str()).str();
    ZBL::Path check;
    for (int n = 0; n < 100 && !check.isValid(); ++n) {
        const ZBL::Path candidate(stem + ".check~" + (n == 0 ? std::string() : std::to_string(n)));
        if (!candidate.exists() && !(candidate + ".bak").exists())
            check = candidate;
    }
    if (!check.isValid())
        return false;
    // The copy is written in place of the project (whose global pointer
    // stays with the open project), then the project comes back.
    std::unique_ptr<MorProject> open(new MorProject(*m_project));
    open.swap(m_project);
    m_project->changeNotify = nullptr;
    bool same = false;
    try {
        write(check);
        // the lines but the time of the save
        const auto lines = [](const ZBL::Path & f) {
            std::vector<std::string> all;
            if (ZBL::FileReader::readAll(f, all, std::vector<std::string>()) < 0)
                all.assign(1, std::string("\n<unreadable>"));
            std::vector<std::string> kept;
            for (std::string & line : all) {
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                if (line.find("LAST_EDIT") == std::string::npos)
                    kept.push_back(line);
            }
            return kept;
        };
        same = lines(file) == lines(check);
    }
    catch (...) {
        // the open project must come back whatever the writer threw
        same = false;
    }
    std::remove(check.str().c_str());
    std::remove((check.str() + ".bak").c_str());
    open.swap(m_project);
    recordFileTime();
    return same;
}

void ProjectSession::close() {
    if (!m_project)
        return;
    m_config.lastProject = m_project->projectFile.absolutePath();
    discard();
    m_config.setPlaceholderPath(PathPlaceholders::PROJECT, ZBL::Path());
}

void ProjectSession::discard() {
    m_defaultedDirectories.clear();
    if (m_project)
        m_project->changeNotify = nullptr;
    setProject(nullptr);
}

void ProjectSession::createNew(const ZBL::Path & templateFile, const ZBL::Path & directory,
                               const std::string & fileName) {
    discard();
    setProject(new MorProject);
    if (templateFile.isValid()) {
        try {
            m_project->solverFlags.programPath = programPath();
            std::string error;
            if (m_project->read(templateFile, error) != 0)
                throw std::runtime_error("read_error");
            // The template's references relative to its own folder
            // ("$(PROJECT_DIR)/../materials/...") keep naming the same files
            // from the new project's folder, as "Save as..." moves them.
            try {
                m_project->updateProjectPaths(templateFile.absolutePath().parentPath(), directory.absolutePath());
            }
            catch (const ZBL::Exception & e) {
                ZBL::message(std::string("Error while moving the template's references to the project folder: ")
                                 + e.what(),
                             ZBL::MSG_WARNING, "TMorMainForm::ActionFileNewExecute", -1);
            }
            reloadProjectMaterials();
        }
        catch (...) {
            discard();
            throw;
        }
    }
    MorProject & p = *m_project;
    setProjectDir(directory, "TMorMainForm::ActionFileNewExecute", "Error while setting placeholder!\n", false);
    p.projectFile = (directory / fileName).absolutePath();
    for (const auto index : { PathPlaceholders::INSTALL, PathPlaceholders::MATERIALS,
                              PathPlaceholders::USER_MATERIALS, PathPlaceholders::CLIMATE,
                              PathPlaceholders::USER_CLIMATE, PathPlaceholders::SALT, PathPlaceholders::VOC })
        p.placeholders.setPlaceholder(index, m_config.placeholderPath(index));
    p.created = timeText(std::time(nullptr));
    p.changeNotify = m_notify;
    p.setModified(true);
}

void ProjectSession::reloadProjectMaterials() {
    if (!m_project)
        return;
    for (MaterialDescription & m : m_project->materials) {
        if (!m.filePath().isValid())
            continue;
        try {
            const ZBL::Path file = m.filePath().withReplacedPlaceholders(m_config.placeholderMap());
            if (!file.isFile())
                continue;
            MM::Material material;
            material.read(file);
            m = material;
        }
        catch (const std::exception &) {
            // the material keeps the data the project holds
        }
    }
}

void ProjectSession::recordFileTime() {
    m_fileTime = m_project ? m_project->projectFile.lastWriteTime() : 0;
}

bool ProjectSession::fileChangedOutside() const {
    if (!m_project || m_fileTime == 0)
        return false;
    const ZBL::Path & file = m_project->projectFile;
    return file.isFile() && file.lastWriteTime() != m_fileTime;
}

bool ProjectSession::hasDirectoriesSection(const ZBL::Path & path) {
    std::vector<std::string> lines;
    if (ZBL::FileReader::readAll(path, lines, std::vector<std::string>()) < 0)
        return true;
    for (std::string line : lines) {
        line = line.substr(0, line.find(';'));
        ZBL::trim(line, " \t\r[]=");
        if (line == "DIRECTORIES")
            return true;
    }
    return false;
}

ZBL::Path ProjectSession::saveAsTarget(const ZBL::Path & chosen) {
    ZBL::Path target = chosen.withoutExtension();
    target.addExtension("qpj");
    return target;
}

ZBL::Path ProjectSession::resultsDirectory(const ZBL::Path & projectFile) {
    return ZBL::Path("$(PROJECT_DIR)") / (projectFile.filename().withoutExtension().str() + ".results");
}

std::string ProjectSession::timeText(std::time_t time) {
    char buffer[64] = { 0 };
    std::tm parts{};
    localtime_r(&time, &parts);
    std::strftime(buffer, sizeof(buffer), "%a %b %e %H:%M:%S %Y", &parts);
    return buffer;
}

} // namespace MORVENA
