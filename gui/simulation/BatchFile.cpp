/*
 * Turns batch files into job lines and back, and runs the jobs one at a time.
 * BatchRunner::runFile() loads the lines, and runLines() has BatchFile::splitLine() cut each job
 * into words for the start function; jobs run in sequence because that function waits, as
 * spawnAndWait() does. Trouble opening or writing a file is thrown, while a job that fails is
 * reported and counted so that later jobs still run.
 */
#include "gui/simulation/BatchFile.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

#include <spawn.h>
#include <sys/wait.h>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/SafeFileWriter.h"
#include "gui/common/MorConfig.h"

// Passed to posix_spawnp so that the jobs get the environment of the runner itself.
extern char ** environ;

namespace MORVENA {

// Compared with the whole line, case included, so "Pause" or "pause " counts as a job.
const char * const BatchFile::PAUSE = "pause";
const char * const BatchFile::EXTENSION = "bat";

std::vector<std::string> BatchFile::read(const ZBL::Path & file) {
    const char * const FUNC_ID = "[BatchFile::read]";
    std::ifstream in(file.str(), std::ios::binary);
    if (!in)
        throw ZBL::Exception(ZBL::FormatString("Cannot open batch file '%1'.").arg(file), FUNC_ID);
    std::vector<std::string> jobs;
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        // The mark has to go before the comparison below, or a first line "pause" would not match.
        if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3);
        first = false;
        // Binary mode keeps the CR. Removing it first turns a blank CR LF line into an empty one,
        // which is then dropped.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line == PAUSE)
            continue;
        jobs.push_back(line);
    }
    // The loop also stops on a read error; without this test a partial list would pass for the
    // whole file.
    if (in.bad())
        throw ZBL::Exception(ZBL::FormatString("Cannot read batch file '%1'.").arg(file), FUNC_ID);
    return jobs;
}

void BatchFile::write(const ZBL::Path & file, const std::vector<std::string> & lines) {
    std::string text;
    for (const std::string & l : lines)
        text += l + "\n";
    ZBL::SafeFileWriter writer(file.str());
    // The chain stops at the first failure, so commit() is reached only when all the text was
    // written.
    if (!writer.open() || !writer.write(text) || !writer.commit())
        throw ZBL::Exception(ZBL::FormatString("Cannot write batch file '%1'.").arg(file), "[BatchFile::write]");
}

std::vector<std::string> BatchFile::splitLine(const std::string & line) {
    // An odd count means that one quote stays open: "a b" "c has three and throws.
    if (std::count(line.begin(), line.end(), '"') % 2 != 0)
        throw ZBL::Exception(ZBL::FormatString("Unclosed double quote in batch line '%1'.").arg(line),
                             "[BatchFile::splitLine]");
    return MorConfig::splitCommand(line);
}

std::string BatchFile::jobLine(const ZBL::Path & installDir, const ZBL::Path & projectFile) {
    const std::string solver = (installDir / "morvena_solver").absolutePath().str();
    const std::string project = projectFile.absolutePath().str();
    for (const std::string * p : { &solver, &project })
        if (p->find('"') != std::string::npos)
            throw ZBL::Exception(ZBL::FormatString("A path in a batch job must not contain a double quote:\n%1")
                                     .arg(*p),
                                 "[BatchFile::jobLine]");
    return "\"" + solver + "\" --closeonexit -v1 \"" + project + "\"";
}

bool BatchFile::validName(const std::string & name) {
    if (name.empty())
        return false;
    // An exception from the path functions becomes a plain false, so callers need no handler.
    try {
        const ZBL::Path path(name);
        return path.parentPath().absolutePath().isDirectory() && path.extension() == EXTENSION;
    }
    catch (std::exception &) {
        return false;
    }
}


BatchRunner::BatchRunner(StartFunction start, std::function<void()> pause,
                         std::function<void(const std::string &)> report) :
    m_start(std::move(start)),
    m_pause(std::move(pause)),
    m_report(std::move(report))
{
}

int BatchRunner::runFile(const ZBL::Path & file) {
    // read() drops the "pause" lines; the runner keeps them.
    std::ifstream in(file.str(), std::ios::binary);
    if (!in)
        throw ZBL::Exception(ZBL::FormatString("Cannot open batch file '%1'.").arg(file), "[BatchRunner::runFile]");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // Every line is stored, blank ones too, so the list is empty only at the first line.
        if (lines.empty() && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return runLines(lines);
}

// Jobs ending with 0, 2 and -1 give a result of 2, and the third still runs after the second
// failed.
int BatchRunner::runLines(const std::vector<std::string> & lines) {
    int failed = 0;
    for (const std::string & line : lines) {
        if (line == BatchFile::PAUSE) {
            m_pause();
            continue;
        }
        std::vector<std::string> argv;
        try {
            argv = BatchFile::splitLine(line);
        }
        catch (std::exception & ex) {
            m_report(ex.what());
            ++failed;
            continue;
        }
        // A line without words is neither started nor counted.
        if (argv.empty())
            continue;
        const int code = m_start(argv);
        if (code != 0) {
            m_report(code < 0 ? ZBL::FormatString("Could not start '%1'.").arg(argv.front()).str()
                              : ZBL::FormatString("'%1' ended with code %2.").arg(argv.front()).arg(code).str());
            ++failed;
        }
    }
    return failed;
}

int BatchRunner::spawnAndWait(const std::vector<std::string> & argv) {
    if (argv.empty())
        return -1;
    std::vector<char *> args;
    // The pointers refer to the strings in argv, which must stay unchanged until the spawn call
    // returns.
    for (const std::string & a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    // The argument array must end with a null pointer.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return -1;
    int status = 0;
    // A signal can interrupt the wait while the program still runs, so EINTR means waiting again.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // A program killed by signal 9 gives 137, so it counts as failed and is not taken for one that
    // could not start.
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

} // namespace MORVENA
