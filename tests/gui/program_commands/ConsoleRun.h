// Helpers of the whole-program tests that run the console solver from the
// start dialog: the example's simulated time, PATH without a terminal
// program (the run comes in Morvena5's own console window), that window,
// and a count of the windows shown.
#ifndef TESTS_GUI_PROGRAM_COMMANDS_CONSOLERUN_H
#define TESTS_GUI_PROGRAM_COMMANDS_CONSOLERUN_H

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <system_error>

#include <QEvent>
#include <QObject>
#include <QString>
#include <QWidget>

#include "gui/simulation/TMorSolverConsoleForm.h"
#include "tests/gui/program_commands/WindowInput.h"

namespace program_test {

inline std::string readFile(const std::string & file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/*! Sets the simulated time of the example \a project (two years) to
    \a duration; false when the project holds no such setting. */
inline bool setDuration(const std::string & project, const std::string & duration) {
    std::string text = readFile(project);
    text = std::regex_replace(text, std::regex("(DURATION *=) *730 d"), "$1 " + duration);
    if (text.find("= " + duration) == std::string::npos)
        return false;
    std::ofstream(project, std::ios::binary) << text;
    return true;
}

/*! The console window of the last solver start, or null. */
inline MORVENA::TMorSolverConsoleForm * console() {
    return static_cast<MORVENA::TMorSolverConsoleForm *>(shownWindow("MORVENA::TMorSolverConsoleForm"));
}

/*! Counts the shows of the windows named \a name. */
class ShowCounter : public QObject {
public:
    explicit ShowCounter(const char * name) : m_name(name) {}
    bool eventFilter(QObject * watched, QEvent * event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()
            && watched->objectName() == m_name)
            ++count;
        return false;
    }
    int count = 0;

private:
    QString m_name;
};

/*! PATH without the folders that hold a terminal program
    ("x-terminal-emulator", "xterm"), for the life of the object. */
class PathWithoutTerminal {
public:
    PathWithoutTerminal() {
        const char * path = std::getenv("PATH");
        m_old = path != nullptr ? path : "";
        std::string kept;
        std::size_t from = 0;
        while (from <= m_old.size()) {
            const std::size_t to = std::min(m_old.find(':', from), m_old.size());
            const std::string folder = m_old.substr(from, to - from);
            std::error_code ec;
            if (!folder.empty() && !std::filesystem::exists(std::filesystem::path(folder) / "xterm", ec)
                && !std::filesystem::exists(std::filesystem::path(folder) / "x-terminal-emulator", ec))
                kept += (kept.empty() ? "" : ":") + folder;
            from = to + 1;
        }
        ::setenv("PATH", kept.c_str(), 1);
    }
    ~PathWithoutTerminal() { ::setenv("PATH", m_old.c_str(), 1); }

private:
    std::string m_old;
};

} // namespace program_test

#endif // TESTS_GUI_PROGRAM_COMMANDS_CONSOLERUN_H
