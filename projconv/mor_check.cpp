#include "projconv/mor_check.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <system_error>

#include "base/Message.h"
#include "base/MessageHandler.h"
#include "base/MessageHandlerRegistry.h"
#include "base/Path.h"
#include "model/AssignmentRanges.h"
#include "model/MorProject.h"
#include "solver/MorvenaCvodeSolver.h"

namespace projconv {

namespace {

/*! Keeps the error messages of the check and shows nothing. */
class RefusalCollector : public ZBL::MessageHandler {
public:
    void msg(const std::string & text, ZBL::msg_type_t type, const char *, int) override {
        if (type != ZBL::MSG_ERROR)
            return;
        std::string line = text;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        if (!line.empty())
            errors.push_back(line);
    }
    std::vector<std::string> errors;
};

/*! Installs \a handler as the current message handler for its lifetime and
    makes \a project the current project; puts back what was there. */
class CheckScope {
public:
    CheckScope(ZBL::MessageHandler & handler, MORVENA::MorProject & project)
        : m_registry(ZBL::MessageHandlerRegistry::instance()), m_handler(m_registry.currentHandler),
          m_project(MORVENA::currentProject)
    {
        m_registry.setMessageHandler(&handler);
        MORVENA::currentProject = &project;
    }
    ~CheckScope() {
        MORVENA::currentProject = m_project;
        m_registry.setMessageHandler(m_handler == &m_registry.defaultHandler ? nullptr : m_handler);
    }
    CheckScope(const CheckScope &) = delete;
    CheckScope & operator=(const CheckScope &) = delete;

private:
    ZBL::MessageHandlerRegistry &   m_registry;
    ZBL::MessageHandler *           m_handler;
    MORVENA::MorProject *           m_project;
};

/*! A new empty folder under the temporary folder; an empty path when none can be made. */
std::filesystem::path temporaryFolder() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "projconv_check_XXXXXX").string();
    if (error || ::mkdtemp(&pattern[0]) == nullptr)
        return {};
    return std::filesystem::path(pattern);
}

} // namespace

std::vector<std::string> StartCheckRefusals(const std::string & projectFile, const std::string & shownAs) {
    RefusalCollector collector;
    MORVENA::MorProject project;
    const std::filesystem::path results = temporaryFolder();
    // without a folder of its own the check would write beside the project
    if (results.empty())
        return { "The start of a calculation could not be checked: no temporary folder can be made." };
    {
        CheckScope scope(collector, project);
        try {
            std::string errorText;
            if (project.read(ZBL::Path(projectFile), errorText) != 0) {
                collector.errors.push_back(errorText.empty() ? "Cannot read project file." : errorText);
            }
            else {
                project.solverFlags.testInit = true;
                project.outputs.outputFolder = ZBL::Path(results.string());
                MORVENA_SOLVER_LIB::MorvenaCvodeSolver solver;
                if (!solver.init(project) && collector.errors.empty())
                    collector.errors.push_back("Cannot initialize solver.");
            }
        }
        catch (const std::exception & ex) {
            collector.errors.push_back(ex.what());
        }
        catch (...) {
            collector.errors.push_back("The set-up of a calculation failed.");
        }
    }
    std::error_code error;
    std::filesystem::remove_all(results, error);
    // the messages name the file checked: the project is put under its own name
    if (!shownAs.empty() && !projectFile.empty())
        for (std::string & text : collector.errors)
            for (std::size_t at = text.find(projectFile); at != std::string::npos;
                 at = text.find(projectFile, at + shownAs.size()))
                text.replace(at, projectFile.size(), shownAs);
    return collector.errors;
}

} // namespace projconv
