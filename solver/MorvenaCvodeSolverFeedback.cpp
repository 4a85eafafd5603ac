// Solver object: restart file, progress feedback and the integrator monitor file.

#include "solver/MorvenaCvodeSolver.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <charconv>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/NumberFormat.h"
#include "base/SafeFileWriter.h"
#include "base/StringUtils.h"
#include "base/Time.h"
#include "base/Unit.h"
#include "model/KeywordList.h"

#include "solver/RestartCarriedStates.h"

namespace MORVENA_SOLVER_LIB {

namespace {

/*! Appends the \a values, each in fixed notation with \a precision
    decimals and followed by a blank, and a newline (the text of an ostream
    with std::fixed, without its cost per number). */
void writeLine(std::string & out, const std::vector<double> & values, int precision) {
    // numbers are collected in a block on the stack, appended a block at a time
    char block[8192];
    char * p = block;
    for (double v : values) {
        if (block + sizeof(block) - p < static_cast<std::ptrdiff_t>(ZBL::NUMBER_TEXT_SIZE + 2)) {
            out.append(block, p);
            p = block;
        }
        p = ZBL::format_double(p, p + ZBL::NUMBER_TEXT_SIZE, v, std::chars_format::fixed, precision).ptr;
        *p++ = ' ';
    }
    *p++ = '\n';
    out.append(block, p);
}

const char * const INIT_FEEDBACK_ID = "[MorvenaCvodeSolver::init]";
/// what a refusal of the restart file says to do
const char * const PUT_BACK_RESTART_FILE = " Start the run from the beginning (without -r), or put back the restart "
                                           "file this run wrote there.";

/*! Appends \a text left-aligned in \a width characters and a blank. */
void appendColumn(std::string & out, const std::string & text, std::size_t width) {
    out += text;
    if (text.size() < width)
        out.append(width - text.size(), ' ');
    out += ' ';
}

} // namespace

void MorvenaCvodeSolver::writeRestartFile() {
    writeRestartFile(m_nextOutputTime);
}

void MorvenaCvodeSolver::writeRestartFile(double t) {
    // The element values are the state interpolated to the output time, so
    // the output time (not the integrator's time, which may lie beyond it)
    // goes with them.
    std::string & text = m_restartText;
    text.clear();
    {
        char buffer[ZBL::NUMBER_TEXT_SIZE];
        text.append(buffer, ZBL::format_double(buffer, buffer + sizeof(buffer), t,
                                               std::chars_format::fixed, 3).ptr);
        text += '\n';
    }
    writeLine(text, m_U, 2);
    writeLine(text, m_wv, 8);
    if (m_combination & BE_S) {
        for (unsigned int k = 0; k < m_saltSpeciesCount; ++k) {
            std::vector<double> species(static_cast<std::size_t>(m_nElements), 0.0);
            for (int i = 0; i < m_nElements; ++i)
                if (k < m_ms[i].size())
                    species[i] = m_ms[i][k];
            writeLine(text, species, 8);
        }
    }
    if (m_combination & BE_P) {
        writeLine(text, m_vocGasMass, 8);
        writeLine(text, m_vocSorbedMass, 8);
    }
    // the states kept between steps, in lines after the element lines
    RestartCarriedStates::append(*this, text);

    // Who wrote it and the check of what it holds, on line 1 after the
    // time, in the same write as the state: a STOP where no grid has an
    // output time at t (a Stop, or the end of the simulation off the grids).
    const bool stopped = std::none_of(m_gridDue.begin(), m_gridDue.end(), [](bool due) { return due; });
    sealRestartText(text, m_runId, stopped, m_gridsFingerprint, m_recordsSince);

    // the paths are joined once per output folder
    std::string folder = m_outputDir.str();
    if (folder != m_restartFolder || m_restartPath.empty()) {
        m_restartPath = (m_outputDir / "restart.txt").str();
        m_restartBackupPath = (m_outputDir / "restart.txt.backup").str();
        m_restartFolder.swap(folder);
    }
    // What the time-mean and time-integral outputs carry across the restart
    // point goes first: a run killed between the two writes leaves the
    // output file of the new time beside the restart file of the one
    // before, whose output file is then the backup (the reader takes the
    // one of the restart file's time).
    // Only where an output carries values its result file does not hold at
    // t: the continued run takes the others from the records of t.
    if (restartOutputsNeeded(t) && restartOutputsText(t, m_restartOutputsText) &&
        !m_restartOutputsWriter.write((m_outputDir / "restart_outputs.txt").str(),
                                      (m_outputDir / "restart_outputs.txt.backup").str(), m_restartOutputsText))
        ZBL::message(ZBL::FormatString("Could not write '%1'; the time means and integrals after a continued run "
                                       "of this restart point may miss the time before it.\n")
                     .arg((m_outputDir / "restart_outputs.txt").str()), ZBL::MSG_WARNING,
                     "[MorvenaCvodeSolver::writeRestartFile]", -1);
    if (!m_restartWriter.write(m_restartPath, m_restartBackupPath, text))
        ZBL::message(ZBL::FormatString("Could not write restart file '%1'; the previous restart point is kept.\n")
                     .arg(m_restartPath), ZBL::MSG_WARNING, "[MorvenaCvodeSolver::writeRestartFile]", -1);
}

bool MorvenaCvodeSolver::restartPointTime(double & t) const {
    std::ifstream in((m_outputDir / "restart.txt").absolutePath().str().c_str());
    std::string line;
    if (!in || !std::getline(in, line))
        return false;
    ZBL::dropByteOrderMark(line);
    std::vector<double> values;
    ZBL::string2vector(line, values);
    if (values.empty() || !std::isfinite(values.front()))
        return false;
    t = values.front();
    return true;
}

void MorvenaCvodeSolver::withdrawRestartPoint() const {
    // Deviation from a restart file that stays until the first output time
    // of the new run: a new run stopped before that (killed, or given up by
    // the integrator at its start) left the earlier run's restart point
    // beside its own result files, and a continued run then went on from
    // the other run's state. The files go before the first result file
    // changes; the new run writes its own at its start.
    for (const char * name : {"restart.txt", "restart.txt.backup", "restart_outputs.txt",
                              "restart_outputs.txt.backup", "restart_run.txt"}) {
        const std::string path = (m_outputDir / name).absolutePath().str();
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            throw ZBL::Exception(ZBL::FormatString("Cannot remove the restart file '%1' of the earlier run (%2): "
                                                   "a continued run would go on from its state. This run does "
                                                   "not start.").arg(path).arg(std::strerror(errno)), INIT_FEEDBACK_ID);
    }
}

void MorvenaCvodeSolver::writeRunIdentity() {
    // The moment of the start to the nanosecond and the process: no other
    // run of any project shares it.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::tm utc{};
    const std::time_t seconds = now.tv_sec;
    ::gmtime_r(&seconds, &utc);
    char stamp[96];
    std::snprintf(stamp, sizeof(stamp), "%04d-%02d-%02dT%02d:%02d:%02d.%09ldZ-%ld", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<long>(now.tv_nsec), static_cast<long>(::getpid()));
    m_runId = stamp;
    const std::string path = (m_outputDir / "restart_run.txt").absolutePath().str();
    ZBL::SafeFileWriter writer(path, false);
    if (!writer.open() ||
        !writer.write("project " + m_projectFile.absolutePath().str() + "\nstart " + m_runId + "\n") ||
        !writer.commit())
        ZBL::message(ZBL::FormatString("Could not write '%1'; a continued run of this run cannot take the time "
                                       "means and integrals its restart points carry.\n").arg(path),
                     ZBL::MSG_WARNING, "[MorvenaCvodeSolver::writeRunIdentity]", -1);
}

bool MorvenaCvodeSolver::movedWithResults(const std::string & runProject,
                                          const std::vector<std::pair<std::string, RecordCut>> & cuts) const
{
    // A project folder moved or copied with its results keeps the name of
    // its project file, and its result files keep the header their run
    // wrote, which names the project file of that run: the one the run file
    // names. Restart files copied from another project name a project the
    // result files here do not.
    if (ZBL::Path(runProject).filename().str() != m_projectFile.filename().str())
        return false;
    const std::string project = m_projectFile.absolutePath().str();
    bool ofThatRun = false;
    for (const auto & cut : cuts) {
        if (!cut.second.exists || !cut.second.hasHeader)
            continue;
        // a file created again by a continued run here names this project
        if (cut.second.projectFile == runProject)
            ofThatRun = true;
        else if (cut.second.projectFile != project)
            return false;
    }
    return ofThatRun;
}

void MorvenaCvodeSolver::takeRunIdentity(const std::vector<std::pair<std::string, RecordCut>> & cuts) {
    const std::string again = " Start the run from the beginning (without -r).";
    m_runId.clear();
    const std::string identity = (m_outputDir / "restart_run.txt").absolutePath().str();
    {
        std::ifstream in(identity.c_str());
        std::string projectLine, startLine;
        const std::string project = m_projectFile.absolutePath().str();
        // a file edited elsewhere may end its lines with CR LF
        auto line = [&in](std::string & text) {
            if (!std::getline(in, text))
                return false;
            if (!text.empty() && text.back() == '\r')
                text.pop_back();
            return true;
        };
        if (in && line(projectLine) && line(startLine) &&
            projectLine.compare(0, 8, "project ") == 0 && startLine.compare(0, 6, "start ") == 0 &&
            startLine.size() > 6 && startLine.find(' ', 6) == std::string::npos) {
            const std::string runProject = projectLine.substr(8);
            if (runProject != project && !movedWithResults(runProject, cuts))
                throw ZBL::Exception(ZBL::FormatString("The restart point in '%1' is not this run's: '%2' names the "
                                                       "project '%3', this run is of '%4', which is neither that "
                                                       "project nor that project moved here with its results "
                                                       "(restart files copied from another project?).%5 Where they are this "
                                                       "project's own and its file was renamed since, remove '%2' "
                                                       "to continue it (time means and integrals then miss what "
                                                       "the restart point carried).")
                                     .arg(m_outputDir.absolutePath().str()).arg(identity)
                                     .arg(runProject).arg(project).arg(again), INIT_FEEDBACK_ID);
            m_runId = startLine.substr(6);
        }
    }
}

void MorvenaCvodeSolver::checkRestartPointIsThisRuns(const std::vector<std::pair<std::string, RecordCut>> & cuts) {
    // Deviation: a restart point copied from another project (or another
    // run) was taken without a word; the continued run then cut the records
    // this run wrote after it and went on from the other run's state.
    const std::string again = " Start the run from the beginning (without -r).";
    const std::string identity = (m_outputDir / "restart_run.txt").absolutePath().str();
    takeRunIdentity(cuts);
    checkRestartSeal();
    double t = 0;
    // a carried outputs file with its check whole names the run that wrote it
    for (const char * name : {"restart_outputs.txt", "restart_outputs.txt.backup"}) {
        double time = 0;
        std::string run;
        std::vector<std::string> lines;
        if (readRestartOutputs(name, time, run, lines) && !m_runId.empty() && run != m_runId)
            throw ZBL::Exception(ZBL::FormatString("The restart file '%1' is not this run's: it was written by the "
                                                   "run started %2, the restart point of '%3' is of the run "
                                                   "started %4 (restart files copied from another project?).%5")
                                 .arg((m_outputDir / name).absolutePath().str()).arg(run).arg(identity)
                                 .arg(m_runId).arg(again), INIT_FEEDBACK_ID);
    }
    // A run writes its records of an output time and then its restart
    // point: a killed run leaves at most the records of one output time
    // after its restart point. More are those of a run that went on beyond
    // this restart point: another run's, or this run's own where it could
    // not replace its restart file later on (it warns and keeps the one
    // before). Where the records of the restart time hold the state of the
    // restart file it is this run's, and the run goes on from it; where no
    // record tells, more records are refused.
    if (checkRestartStateGivesItsRecords(cuts))
        return;
    if (!restartPointTime(t))
        return;
    for (const auto & cut : cuts)
        if (cut.second.wholeAfter > 1)
            throw ZBL::Exception(ZBL::FormatString("The restart file '%1' holds the state at %2 s, but the result "
                                                   "file '%3' holds %4 records after it: this run went on beyond "
                                                   "that restart point, which is not its last (restart files "
                                                   "copied from another project?).%5")
                                 .arg((m_outputDir / "restart.txt").absolutePath().str()).arg(t).arg(cut.first)
                                 .arg(static_cast<unsigned long>(cut.second.wholeAfter)).arg(again),
                                 INIT_FEEDBACK_ID);
}

std::string MorvenaCvodeSolver::gridsFingerprint() const {
    std::string text;
    // every digit, whatever the process locale
    auto append = [&text](double v) {
        char number[ZBL::NUMBER_TEXT_SIZE];
        text += ' ';
        text.append(number, ZBL::format_double(number, number + sizeof(number), v, std::chars_format::general, 17).ptr);
    };
    for (const MORVENA::MorOutputFile & file : m_outputFiles) {
        text += file.name;
        text += '\t';
        const MORVENA::MorOutputGrid * grid = file.grid();
        if (grid != nullptr) {
            text += grid->name;
            for (std::size_t k = 0; k < grid->durations.size() && k < grid->stepSizes.size(); ++k) {
                append(grid->durations[k].value);
                append(grid->stepSizes[k].value);
            }
            // the output times of a last interval without end run to the
            // end of the simulation, which is one of them
            if (!grid->durations.empty() && grid->durations.back().value == 0) {
                text += " end";
                append(m_duration);
            }
        }
        text += '\n';
    }
    return contentCheck(text.data(), text.data() + text.size());
}

void MorvenaCvodeSolver::takeRestartSeal(double t) {
    m_restartSeal = RestartSeal();
    std::ifstream in((m_outputDir / "restart.txt").absolutePath().str().c_str(), std::ios::binary);
    std::string content;
    if (in) {
        std::ostringstream all;
        all << in.rdbuf();
        content = all.str();
    }
    m_restartSeal = readRestartSeal(content);
    // The result files hold every output time of the grids from the seal's
    // time on where the grids are those of the run that wrote it; where they
    // changed since (or the restart point has no seal) from the restart
    // time on: the records before it are those of the grids before.
    m_recordsSince = m_restartSeal.present && m_restartSeal.checkHolds && m_restartSeal.grids == m_gridsFingerprint &&
                             m_restartSeal.since <= t + 1e-3
                         ? m_restartSeal.since
                         : t;
}

void MorvenaCvodeSolver::checkRestartContent(double t) {
    const std::string path = (m_outputDir / "restart.txt").absolutePath().str();
    const RestartSeal & seal = m_restartSeal;
    const std::string again = PUT_BACK_RESTART_FILE;
    // an earlier version wrote the time alone on line 1: more that is no
    // seal was edited or cut
    if (!seal.present && seal.tail)
        throw ZBL::Exception(ZBL::FormatString("The restart file '%1' is not as its run wrote it: its line 1 holds "
                                               "after the time what identifies no restart point (edited or "
                                               "cut?).%2").arg(path).arg(again), INIT_FEEDBACK_ID);
    if (!seal.present) {
        // Deviation: written by an earlier version, which did not say whose
        // it is: continued as before, with a warning.
        ZBL::message(ZBL::FormatString("The restart file '%1' does not name the run that wrote it (written by an "
                                       "earlier version?): it could not be checked to be this run's own restart "
                                       "point. The run continues from it.\n").arg(path),
                     ZBL::MSG_WARNING, INIT_FEEDBACK_ID, -1);
        return;
    }
    // The restart time is an output time of the run or one at which the run
    // stopped (it says so); its grids as they are now answer the first.
    if (!seal.stopped && seal.grids == m_gridsFingerprint && t > 0) {
        double nearestBefore = 0, nearestAfter = -1;
        bool onGrid = std::fabs(t - m_duration) < 0.001;
        for (const MORVENA::MorOutputGrid & grid : m_outputGrids) {
            double last = 0;
            outputTimesUpTo(grid, t, [&last](double next) { last = next; });
            if (std::fabs(last - t) < 0.001)
                onGrid = true;
            const double before = last > t ? 0 : last;
            nearestBefore = std::max(nearestBefore, before);
            MORVENA::MorOutputGrid copy = grid;
            copy.cachedNextOutputTime = 0;
            const double next = copy.nextOutputTime(t);
            if (next > t && (nearestAfter < 0 || next < nearestAfter))
                nearestAfter = next;
        }
        if (!onGrid)
            throw ZBL::Exception(ZBL::FormatString("The restart file '%1' is damaged: its line 1 holds the restart "
                                                   "time %2 s, which is no output time of the run (those around it "
                                                   "are %3 s and %4 s), and the run was not stopped there.%5")
                                 .arg(path).arg(t).arg(nearestBefore).arg(nearestAfter < 0 ? m_duration : nearestAfter)
                                 .arg(again), INIT_FEEDBACK_ID);
    }
    if (!seal.checkHolds)
        throw ZBL::Exception(ZBL::FormatString("The restart file '%1' is not as its run wrote it: the check on its "
                                               "line 1 does not match its content (edited, cut or glued "
                                               "together?).%2").arg(path).arg(again), INIT_FEEDBACK_ID);
}

void MorvenaCvodeSolver::checkRestartSeal() {
    const std::string path = (m_outputDir / "restart.txt").absolutePath().str();
    const RestartSeal & seal = m_restartSeal;
    const std::string again = PUT_BACK_RESTART_FILE;
    // one without a seal was warned of when its content was checked
    if (!seal.present)
        return;
    if (!m_runId.empty() && seal.run != m_runId)
        throw ZBL::Exception(ZBL::FormatString("The restart file '%1' is not this run's: its line 1 names the run "
                                               "started %2, '%3' the run started %4 (a restart file of another "
                                               "project or variant copied here?).%5")
                             .arg(path).arg(seal.run.empty() ? std::string("-") : seal.run)
                             .arg((m_outputDir / "restart_run.txt").absolutePath().str()).arg(m_runId).arg(again),
                             INIT_FEEDBACK_ID);
    // without the run's own identity (removed, as for a project renamed
    // since) the run it names cannot be compared: said, not refused
    if (m_runId.empty() && !seal.run.empty())
        ZBL::message(ZBL::FormatString("The restart file '%1' names the run started %2, but '%3' does not name "
                                       "this run (removed?): it could not be checked to be this run's own restart "
                                       "point. The run continues from it.\n")
                         .arg(path).arg(seal.run).arg((m_outputDir / "restart_run.txt").absolutePath().str()),
                     ZBL::MSG_WARNING, INIT_FEEDBACK_ID, -1);
}

void MorvenaCvodeSolver::checkResultsFolderWritable() const {
    // Deviation: a run whose folder takes no new file ran on and rewrote its
    // result files, but could never replace its restart file, and left the
    // restart point of the run before beside its results. The restart
    // writer creates, exchanges and renames files in the folder: the probe
    // does the same (create, rename, remove) before any file changes.
    const std::string folder = m_outputDir.absolutePath().str();
    const std::string probe = (m_outputDir / ".morvena_write_check").absolutePath().str();
    const std::string renamed = probe + ".renamed";
    auto refuse = [&](const char * step, int err) {
        ::unlink(probe.c_str());
        ::unlink(renamed.c_str());
        throw ZBL::Exception(ZBL::FormatString("The run cannot %1 a file in its results folder '%2' (%3): it could "
                                               "not replace its restart file. This run does not start.")
                             .arg(step).arg(folder).arg(std::strerror(err)), INIT_FEEDBACK_ID);
    };
    ::unlink(renamed.c_str());
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        refuse("create", errno);
    const bool written = ::write(fd, "\n", 1) == 1;
    const int writeErr = errno;
    ::close(fd);
    if (!written)
        refuse("write", writeErr);
    if (::rename(probe.c_str(), renamed.c_str()) != 0)
        refuse("rename", errno);
    if (::unlink(renamed.c_str()) != 0)
        refuse("remove", errno);
}

double MorvenaCvodeSolver::writeFeedback(double t, const std::string & suffix) {
    if (m_abortRequested)
        throw ZBL::Exception("Aborting solver...", "[MorvenaCvodeSolver::writeFeedback]");
    m_elapsedMs = m_stopWatch.difference();
    m_meanSpeed = m_elapsedMs > 0 ? (t - m_tStart) / m_elapsedMs * 1000 : 0;
    m_speedHistory.push_back(std::make_pair(m_elapsedMs, t));

    // current speed over the last (up to) 1728000 ms of real time: from the
    // latest entry at least that long ago, else from the first (the stop-watch
    // times never decrease, so a binary search finds it)
    const std::pair<double, double> & newest = m_speedHistory.back();
    const auto later = std::upper_bound(m_speedHistory.begin(), m_speedHistory.end(), newest.first - 1728000,
                                        [](double ms, const std::pair<double, double> & entry) {
                                            return ms < entry.first;
                                        });
    const std::size_t k = later == m_speedHistory.begin() ? 0 : static_cast<std::size_t>(later - m_speedHistory.begin()) - 1;
    const double dReal = newest.first - m_speedHistory[k].first;
    m_currentSpeed = dReal != 0 ? (newest.second - m_speedHistory[k].second) * 1000 / dReal : 0;
    m_timeToCompletion = m_currentSpeed >= 1.0e-5 ? (m_duration - t) / m_currentSpeed : -1;
    m_lastFeedbackT = t;
    m_lastFeedbackElapsed = m_elapsedMs;

    if (m_verbosity != 0) {
        // composed in one string that keeps its capacity between lines
        std::string & text = m_feedbackText;
        text.clear();
        --m_headerCountdown;
        if (m_headerCountdown % 20 == 0) {
            if (m_headerCountdown == 0)
                m_headerCountdown = 40;
            if (!m_solverFlags.disableHeaders) {
                if (m_headerCountdown == 20)
                    text += m_projectFile.str() + "\n";
                else
                    text += "Simtime     Simdate           Realtime    MeanSp       CurrentSp    ETC\n";
            }
        }
        appendColumn(text, ZBL::Time::durationString(t), 11);
        text += ZBL::Time(0, t + m_startTimeOffset).shortDateTimeString();
        text += ' ';
        appendColumn(text, m_stopWatch.diffString(4), 11);
        appendColumn(text, ZBL::Time::durationString(m_meanSpeed) += "/s", 12);
        appendColumn(text, ZBL::Time::durationString(m_currentSpeed) += "/s", 12);
        if (m_timeToCompletion == -1)
            text += "---";
        else
            text += ZBL::Time::durationString(m_timeToCompletion);
        text += suffix;
        text += '\n';
        ZBL::message(text, ZBL::MSG_PROGRESS, nullptr, -1);
    }
    else
        ZBL::message("*", ZBL::MSG_PROGRESS, nullptr, -1);

    if (m_progressCallback != nullptr) {
        FeedbackInfo info;
        info.atOutputTime = suffix.empty();
        info.t = t;
        info.currentSpeed = m_currentSpeed;
        info.timeToCompletion = m_timeToCompletion;
        m_progressCallback(info);
    }
    m_nextFeedbackTime = m_stopWatch.difference() / 1000 + 15;
    return m_nextFeedbackTime;
}

std::string MorvenaCvodeSolver::stalledTimeText(double t, unsigned int steps) {
    double step = 0;
    CVodeGetLastStep(m_cvodeMem, &step);
    return ZBL::FormatString("The simulation time stays at %1 s (%2): %3 integrator steps in a row, the "
                             "last of %4 s, have not moved it. The state there can only be integrated "
                             "with steps that are lost in the rounding of the time; most likely a "
                             "climate value there is far outside its range.")
               .arg(t, 0, 'f', 3).arg(ZBL::Time(0, t + m_startTimeOffset).shortDateTimeString())
               .arg(steps).arg(step).str()
           + climateValuesText(t);
}

std::string MorvenaCvodeSolver::integratorFailureText(const std::string & reason, double t) {
    if (m_climateConds.empty())
        return reason;
    return reason + ZBL::FormatString(" The integrator failed at %1 s (%2), where a climate value far outside its "
                                      "range would make every step fail.")
                        .arg(t, 0, 'f', 3).arg(ZBL::Time(0, t + m_startTimeOffset).shortDateTimeString()).str()
           + climateValuesText(t);
}

std::string MorvenaCvodeSolver::climateValuesText(double t) {
    if (m_climateConds.empty())
        return std::string();
    // the values at the time and one second later: the step beyond the
    // time would take them in
    std::string text = " Climate values at that time and 1 s later:";
    for (MORVENA::MorClimateCond & cc : m_climateConds) {
        // the base unit of the quantity
        ZBL::Unit unit = cc.dataUnit;
        for (int p : {MORVENA::MorClimateCond::CP_CONSTVALUE, MORVENA::MorClimateCond::CP_MEANVALUE})
            if (unit.id() == 0 && !cc.para[p].name.empty())
                unit = cc.para[p].IO_unit;
        const std::string unitText = unit.id() != 0 ? " " + unit.baseUnit().name() : std::string();
        text += "\n  '" + cc.name + "' (" + KeywordList::Keyword("MorClimateCond::condition_t", cc.type) + ")";
        for (double dt : {0.0, 1.0}) {
            text += dt == 0 ? " = " : ", ";
            try {
                cc.calcCurrentValue(t + dt + m_startTimeOffset);
                text += ZBL::val2string(cc.currentValue) + unitText;
            }
            catch (std::exception &) {
                text += "(cannot be evaluated)";
            }
        }
        if (cc.kind == MORVENA::MorClimateCond::DATLINEAR && !cc.filename.str().empty())
            text += ", from '" + cc.filename.withReplacedPlaceholders(cc.placeholders.placeholders())
                                     .absolutePath().str() + "'";
    }
    return text;
}

void MorvenaCvodeSolver::writeMonitorHeader() {
    if (m_monitorStream == nullptr || !m_monitorStream->good())
        return;
    std::ostream & out = *m_monitorStream;
    const std::time_t now = std::time(nullptr);
    const char * when = std::ctime(&now);
    out << "CVODE monitor variables, starting solver at: " << (when != nullptr ? when : "\n") << "\n";
    out << "Project: " << m_projectFile.str() << "\n\n";
    out << std::left << std::setw(7) << "Steps" << ' ' << std::setw(25) << "             Time" << ' '
        << std::setw(8) << "RhsEvals" << ' ' << std::setw(8) << "JacEvals" << ' ' << std::setw(8) << "NNiters"
        << ' ' << std::setw(8) << "NNfails" << ' ' << std::setw(9) << "NErrfails" << ' ' << std::setw(5)
        << "Order" << ' ' << std::setw(12) << "StepSize" << ' ' << std::setw(10) << "RelTol";
    if (m_init.balanceEquations[MORVENA::MorInit::BE_AIR])
        out << ' ' << std::setw(7) << "PressFieldUpdates";
    out << '\n';
    out.flush();
}

void MorvenaCvodeSolver::writeMonitorRow() {
    if (m_monitorStream == nullptr || !m_monitorStream->good() || m_cvodeMem == nullptr)
        return;
    long steps = 0, rhsEvals = 0, jacEvals = 0, nIters = 0, nFails = 0, errFails = 0;
    int order = 0;
    double t = 0, h = 0;
    CVodeGetNumSteps(m_cvodeMem, &steps);
    if (steps < 1)
        return;
    CVodeGetCurrentTime(m_cvodeMem, &t);
    CVodeGetNumRhsEvals(m_cvodeMem, &rhsEvals);
    CVBandGetNumJacEvals(m_cvodeMem, &jacEvals);
    CVodeGetNonlinSolvStats(m_cvodeMem, &nIters, &nFails);
    CVodeGetNumErrTestFails(m_cvodeMem, &errFails);
    CVodeGetCurrentOrder(m_cvodeMem, &order);
    CVodeGetCurrentStep(m_cvodeMem, &h);

    std::ostream & out = *m_monitorStream;
    out.imbue(std::locale::classic());
    out << std::right << std::setw(7) << steps << ' ' << std::fixed << std::setprecision(10) << std::setw(25) << t
        << ' ' << std::left << std::setw(8) << rhsEvals << ' ' << std::setw(8) << jacEvals << ' ' << std::setw(8)
        << nIters << ' ' << std::setw(8) << nFails << ' ' << std::setw(9) << errFails << ' ' << std::setw(5) << order
        << ' ' << std::right;
    if (h >= 1.0e-5)
        out << std::fixed << std::setprecision(6);
    else
        out << std::scientific << std::setprecision(8);
    out << std::setw(12) << h << ' ' << std::scientific << std::setprecision(4) << std::setw(10) << m_relTol;
    if (m_init.balanceEquations[MORVENA::MorInit::BE_AIR])
        out << ' ' << std::left << std::setw(7) << pressureFieldUpdates();
    out << '\n';
    out.flush();
}

} // namespace MORVENA_SOLVER_LIB
