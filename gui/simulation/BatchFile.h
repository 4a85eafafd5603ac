#ifndef GUI_BATCHFILE_H
#define GUI_BATCHFILE_H

#include <functional>
#include <string>
#include <vector>

#include "base/Path.h"

namespace MORVENA {

/*! The batch file of simulation runs: one job per line, each a command line
    of the console solver with its paths in double quotes; the line "pause"
    waits for Enter on a terminal. The file is never handed to a shell: the
    batch runner splits each line into its words (splitLine()) and starts
    the program with them as they stand. */
class BatchFile {
public:
    /*! The line that waits for Enter. */
    static const char * const PAUSE;
    /*! The extension a batch file must have ("bat"). */
    static const char * const EXTENSION;

    /*! The jobs of \a file, in order; empty lines and "pause" lines are
        dropped; LF or CR LF line ends and a UTF-8 BOM are accepted. Throws
        ZBL::Exception when the file cannot be read. */
    static std::vector<std::string> read(const ZBL::Path & file);

    /*! Writes \a lines, each ended by LF, through a safe writer: a failed
        write throws ZBL::Exception and leaves the old file intact. */
    static void write(const ZBL::Path & file, const std::vector<std::string> & lines);

    /*! The words of a job line (MorConfig::splitCommand): blanks separate
        words outside double quotes; a quoted part is taken as it stands
        (blanks, '$', '`', ';' and '&' included, nothing is expanded) and
        quotes join with the text around them. Throws ZBL::Exception for an
        unclosed quote. */
    static std::vector<std::string> splitLine(const std::string & line);

    /*! The job line of the project \a projectFile run by the solver in
        \a installDir: "\"<install>/morvena_solver\" --closeonexit -v1
        \"<project>\"" with both paths absolute. Throws ZBL::Exception when
        a path holds a double quote, which the line could not carry. */
    static std::string jobLine(const ZBL::Path & installDir, const ZBL::Path & projectFile);

    /*! Whether \a name can be saved and run: not empty, its folder an
        existing directory and its extension exactly "bat". */
    static bool validName(const std::string & name);
};

/*! Runs the jobs of a batch file one after the other: every job's words
    (BatchFile::splitLine) go to the start function, which runs the program
    and waits for it; "pause" calls the pause function. A line that cannot
    be split is reported and skipped. */
class BatchRunner {
public:
    /*! Runs the program argv[0] with \a argv and returns its exit code (or
        a negative number when it could not be started). */
    typedef std::function<int(const std::vector<std::string> & argv)> StartFunction;

    BatchRunner(StartFunction start, std::function<void()> pause, std::function<void(const std::string &)> report);

    /*! Runs the lines of \a file in order; the number of jobs that failed
        to start, could not be split or ended with a non-zero code. Throws
        ZBL::Exception when the file cannot be read. */
    int runFile(const ZBL::Path & file);
    /*! Runs \a lines in order, as runFile(). */
    int runLines(const std::vector<std::string> & lines);

    /*! Starts argv[0] (looked up in PATH when it has no '/') with posix_spawn
        and waits for it; its exit code, or -1 when it could not start. */
    static int spawnAndWait(const std::vector<std::string> & argv);

private:
    StartFunction                               m_start;
    std::function<void()>                       m_pause;
    std::function<void(const std::string &)>    m_report;
};

} // namespace MORVENA

#endif // GUI_BATCHFILE_H
