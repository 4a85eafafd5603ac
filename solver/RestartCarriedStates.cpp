// The states a run keeps between steps, carried across the restart point in
// the lines after the element lines of the restart file.

#include "solver/RestartCarriedStates.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"

#include "solver/MorvenaCvodeSolver.h"

namespace MORVENA_SOLVER_LIB {

namespace {

const char * const RESTORE_LOC = "[MorvenaCvodeSolver::init]";

const char * const FT_MARK = "FREEZE_THAW_MARK";
const char * const FT_COUNTS = "FREEZE_THAW_COUNTS";
const char * const FT_FROZEN = "FREEZE_THAW_FROZEN";
const char * const FT_RATIO = "ICE_VOLUME_RATIO";
const char * const HP_SWITCH = "HEATPIPE_SWITCH";
const char * const AIR_FIELD = "PRESSURE_FIELD";
const char * const SALT_EXTRA = "SALT_EXTRA_MASS";
/*! What to remove to continue without the freeze-thaw states. */
const char * const FT_REMOVE = "its four freeze-thaw lines (FREEZE_THAW_MARK, FREEZE_THAW_COUNTS, "
                               "FREEZE_THAW_FROZEN, ICE_VOLUME_RATIO)";

/*! Which states \a s keeps between steps. */
struct KeptStates {
    bool freezeThaw = false;
    unsigned int heatPipes = 0;
    bool pressureField = false;
    bool saltExtraMass = false;
};

KeptStates keptStates(const MorvenaCvodeSolver & s) {
    KeptStates k;
    k.freezeThaw = s.m_init.balanceEquations[MORVENA::MorInit::BE_ICE];
    for (const MORVENA::MorBoundaryCond & bc : s.m_boundaryConds)
        if (bc.isHeatPipe())
            ++k.heatPipes;
    // the field stays in force between its solutions, and each solution
    // takes the air densities of the field before
    k.pressureField = s.m_init.balanceEquations[MORVENA::MorInit::BE_AIR] && s.m_airFlow;
    k.saltExtraMass = (s.m_combination & MorvenaCvodeSolver::BE_S) != 0 && !s.m_singleSaltModel;
    return k;
}

// --- writing ---------------------------------------------------------------

void appendNumber(std::string & out, double v) {
    char buffer[32];
    // the shortest text that reads back to the same double
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof(buffer), v);
    out += ' ';
    out.append(buffer, r.ptr);
}

void appendNumber(std::string & out, int v) {
    char buffer[16];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof(buffer), v);
    out += ' ';
    out.append(buffer, r.ptr);
}

void appendLine(std::string & out, const char * keyword, const std::vector<double> & values) {
    out += keyword;
    for (double v : values)
        appendNumber(out, v);
    out += '\n';
}

// --- reading ---------------------------------------------------------------

/*! One carried line: its number in the file and its values. */
struct StateLine {
    std::size_t number = 0;
    std::vector<double> values;
    bool readable = true;       ///< every word after the keyword a number
};

/*! The values of \a line after its keyword, at most \a limit of them
    (one more tells that there are too many). */
StateLine parseValues(const std::string & line, std::size_t begin, std::size_t limit) {
    StateLine s;
    const char * p = line.data() + begin;
    const char * const end = line.data() + line.size();
    while (p < end) {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\r'))
            ++p;
        if (p == end)
            break;
        if (s.values.size() > limit)
            break;
        double v = 0;
        const std::from_chars_result r = std::from_chars(p, end, v);
        if (r.ec != std::errc() || (r.ptr < end && *r.ptr != ' ' && *r.ptr != '\t' && *r.ptr != '\r')) {
            s.readable = false;
            break;
        }
        s.values.push_back(v);
        p = r.ptr;
    }
    return s;
}

class LineTable {
public:
    LineTable(const std::string & path, const KeptStates & kept, std::size_t elements, std::size_t sides)
        : m_path(path),
          // the most values a carried line of this project can hold
          m_limit(std::max<std::size_t>(std::max<std::size_t>(elements, 2 * std::size_t(kept.heatPipes) + 1),
                                        1 + elements + sides))
    {
        std::ifstream in(path.c_str());
        std::string line;
        std::size_t number = 0;
        const std::size_t limit = m_limit;
        while (std::getline(in, line)) {
            ++number;
            if (!RestartCarriedStates::isStateLine(line))
                continue;
            const std::size_t blank = line.find_first_of(" \t\r");
            const std::string keyword = line.substr(0, blank);
            StateLine s = parseValues(line, blank == std::string::npos ? line.size() : blank, limit);
            s.number = number;
            // the first line of a keyword counts
            if (m_lines.find(keyword) == m_lines.end())
                m_lines.emplace(keyword, std::move(s));
        }
    }

    /*! The line of \a keyword, null when there is none. */
    const StateLine * find(const char * keyword) const {
        const auto it = m_lines.find(keyword);
        return it == m_lines.end() ? nullptr : &it->second;
    }

    /*! The line of \a keyword with \a count values, each accepted by \a ok;
        null when there is none, after noting it in \a missing under \a what.
        A line with another number of values is one of a project changed
        since when \a sizeMayChange (a condition added or removed), noted in
        \a missing too after a warning; otherwise (one value per element or
        side, whose numbers the element lines have shown to be the
        project's) it is torn or edited and refused. Throws for a line whose
        values cannot be the state, telling to remove \a remove. */
    template <typename Accept>
    const StateLine * take(const char * keyword, std::size_t count, Accept ok, const char * expected,
                           std::vector<std::string> & missing, const char * what, bool sizeMayChange,
                           const char * remove) const
    {
        const auto it = m_lines.find(keyword);
        if (it == m_lines.end()) {
            missing.push_back(what);
            return nullptr;
        }
        const StateLine & s = it->second;
        if (s.readable && s.values.size() != count && !sizeMayChange)
            refuse(s, keyword,
                   ZBL::FormatString("it holds %1 values, the project needs %2")
                       .arg((s.values.size() > m_limit ? "more than " : "") +
                            std::to_string(std::min(s.values.size(), m_limit)))
                       .arg(static_cast<unsigned long>(count)).str(),
                   remove);
        if (s.readable && s.values.size() != count) {
            ZBL::message(ZBL::FormatString("The restart file '%1' carries %2 in its line %3 with %4 values, this "
                                           "run needs %5 (the project changed since?): they are not taken.\n")
                             .arg(m_path).arg(what).arg(static_cast<unsigned long>(s.number))
                             .arg(static_cast<unsigned long>(s.values.size())).arg(static_cast<unsigned long>(count)),
                         ZBL::MSG_WARNING, RESTORE_LOC, -1);
            return nullptr;
        }
        for (std::size_t i = 0; s.readable && i < s.values.size(); ++i)
            if (!ok(s.values[i], i))
                refuse(s, keyword, ZBL::FormatString("its value %1 (number %2) is not %3")
                                       .arg(s.values[i], 0, 'g', 17).arg(static_cast<unsigned long>(i + 1))
                                       .arg(expected).str(), remove);
        if (!s.readable)
            refuse(s, keyword, "a word after the keyword is no number", remove);
        return &s;
    }

    [[noreturn]] void refuse(const StateLine & s, const char * keyword, const std::string & reason,
                             const char * remove) const {
        throw ZBL::Exception(ZBL::FormatString("The restart file '%1' is damaged: its line %2 (%3): %4. Start the "
                                               "run from the beginning (without -r), or remove %5 to "
                                               "continue without what it carries.")
                                 .arg(m_path).arg(static_cast<unsigned long>(s.number)).arg(keyword).arg(reason)
                                 .arg(remove),
                             RESTORE_LOC);
    }

private:
    std::string m_path;
    std::size_t m_limit;
    std::map<std::string, StateLine> m_lines;
};

bool finite(double v, std::size_t) { return std::isfinite(v); }
bool finiteNotNegative(double v, std::size_t) { return std::isfinite(v) && v >= 0; }
bool zeroOrOne(double v, std::size_t) { return v == 0 || v == 1; }
bool count(double v, std::size_t) {
    return v >= 0 && v <= std::numeric_limits<int>::max() && v == std::floor(v);
}

} // namespace


bool RestartCarriedStates::isStateLine(const std::string & line) {
    // a keyword: capitals and underscores, with at least one underscore
    // (no number, not even "INF" or "NAN", reads so)
    bool underscore = false;
    std::size_t i = 0;
    for (; i < line.size() && ((line[i] >= 'A' && line[i] <= 'Z') || line[i] == '_'); ++i)
        underscore = underscore || line[i] == '_';
    return underscore && i > 1 && (i == line.size() || line[i] == ' ' || line[i] == '\t' || line[i] == '\r');
}


void RestartCarriedStates::append(const MorvenaCvodeSolver & s, std::string & text) {
    const KeptStates kept = keptStates(s);
    if (kept.freezeThaw) {
        text += FT_MARK;
        appendNumber(text, MorvenaCvodeSolver::s_lastFreezeThawTime);
        text += '\n';
        text += FT_COUNTS;
        for (const MORVENA::FreezeThaw & f : s.m_freezeThaw)
            appendNumber(text, f.cycles);
        text += '\n';
        text += FT_FROZEN;
        for (const MORVENA::FreezeThaw & f : s.m_freezeThaw)
            appendNumber(text, f.frozen ? 1 : 0);
        text += '\n';
        text += FT_RATIO;
        for (const MORVENA::FreezeThaw & f : s.m_freezeThaw)
            appendNumber(text, f.iceRatio);
        text += '\n';
    }
    if (kept.heatPipes > 0) {
        text += HP_SWITCH;
        for (const MORVENA::MorBoundaryCond & bc : s.m_boundaryConds)
            if (bc.isHeatPipe()) {
                appendNumber(text, bc.heatPipe.offByUpperLimit ? 1 : 0);
                appendNumber(text, bc.heatPipe.offByLowerLimit ? 1 : 0);
            }
        text += '\n';
    }
    if (kept.pressureField) {
        text += AIR_FIELD;
        appendNumber(text, s.m_nextPressureUpdate);
        for (double p : s.m_pgas)
            appendNumber(text, p);
        for (double g : s.m_airMassFlux)
            appendNumber(text, g);
        text += '\n';
    }
    if (kept.saltExtraMass)
        appendLine(text, SALT_EXTRA, s.m_virtualCharge);
}


std::vector<std::string> RestartCarriedStates::restore(MorvenaCvodeSolver & s, const std::string & path,
                                                       double * y)
{
    const KeptStates kept = keptStates(s);
    const std::size_t n = static_cast<std::size_t>(s.m_nElements);
    const std::size_t nSides = static_cast<std::size_t>(s.m_nSides);
    std::vector<std::string> taken;
    std::vector<std::string> missing;
    s.m_pressureFieldCarried = false;

    // The freeze-thaw records take their material's pore volume as the
    // initial state does; a continued run used to count with the pore
    // volume 1.
    for (std::size_t e = 0; e < n && e < s.m_freezeThaw.size(); ++e)
        if (s.m_elements[e].material != nullptr)
            s.m_freezeThaw[e].setMaterial(s.m_elements[e].material);
    if (!kept.freezeThaw && kept.heatPipes == 0 && !kept.pressureField && !kept.saltExtraMass)
        return taken;

    const LineTable lines(path, kept, n, nSides);
    // a run writes each state up to its restart time; one that lies beyond
    // would hold the freeze-thaw update or the pressure field back for as long
    const double t = s.m_t;
    const double tolerance = 1e-3;      // the restart time is written with three decimals
    if (kept.freezeThaw) {
        const char * what = "the freeze-thaw counts";
        // the four lines are written together: one without the others is
        // torn or edited
        const char * const group[] = {FT_MARK, FT_COUNTS, FT_FROZEN, FT_RATIO};
        const StateLine * present = nullptr;
        const char * presentKeyword = nullptr;
        const char * absent = nullptr;
        for (const char * k : group) {
            if (lines.find(k) == nullptr)
                absent = absent ? absent : k;
            else if (present == nullptr) {
                present = lines.find(k);
                presentKeyword = k;
            }
        }
        if (present != nullptr && absent != nullptr)
            lines.refuse(*present, presentKeyword,
                         std::string("the freeze-thaw lines are written together, and the line ") + absent +
                             " is missing", FT_REMOVE);
        // the mark advances by 10 s after a step, so the step across the
        // restart time takes it less than 10 s beyond
        auto markTime = [t, tolerance](double v, std::size_t) {
            return std::isfinite(v) && v >= 0 && v <= t + 10 + tolerance;
        };
        const StateLine * mark = lines.take(FT_MARK, 1, markTime, "a time of the run up to 10 s after its restart time",
                                            missing, what, false, FT_REMOVE);
        const StateLine * counts = mark ? lines.take(FT_COUNTS, n, count, "a count of cycles", missing, what, false,
                                                     FT_REMOVE)
                                        : nullptr;
        const StateLine * frozen = counts ? lines.take(FT_FROZEN, n, zeroOrOne, "0 or 1", missing, what, false,
                                                       FT_REMOVE)
                                          : nullptr;
        const StateLine * ratio = frozen ? lines.take(FT_RATIO, n, finiteNotNegative, "an ice ratio", missing, what,
                                                      false, FT_REMOVE)
                                         : nullptr;
        if (ratio != nullptr) {
            MorvenaCvodeSolver::s_lastFreezeThawTime = mark->values[0];
            for (std::size_t e = 0; e < n; ++e) {
                MORVENA::FreezeThaw & f = s.m_freezeThaw[e];
                f.cycles = static_cast<int>(counts->values[e]);
                f.frozen = frozen->values[e] != 0;
                f.iceRatio = ratio->values[e];
                if (e < s.m_iceVolumeRatio.size())
                    s.m_iceVolumeRatio[e] = f.iceRatio;
            }
            taken.push_back(FT_COUNTS);
        }
    }
    if (kept.heatPipes > 0) {
        // a heat-pipe condition added or removed since changes the size
        const StateLine * line = lines.take(HP_SWITCH, 2 * kept.heatPipes, zeroOrOne, "0 or 1", missing,
                                            "the switches of the heat pipes' temperature limits", true,
                                            "that line");
        if (line != nullptr) {
            std::size_t k = 0;
            for (MORVENA::MorBoundaryCond & bc : s.m_boundaryConds)
                if (bc.isHeatPipe()) {
                    bc.heatPipe.offByUpperLimit = line->values[k++] != 0;
                    bc.heatPipe.offByLowerLimit = line->values[k++] != 0;
                }
            taken.push_back(HP_SWITCH);
        }
    }
    if (kept.pressureField) {
        // the next solution lies at most one interval after the last one,
        // which lies at or before the restart time
        const double interval = s.m_init.pressureUpdateInterval.value;
        const double latest = t + (interval > 0 ? interval : 0) + tolerance;
        auto field = [n, latest](double v, std::size_t i) {
            return std::isfinite(v) && (i == 0 ? v <= latest : i > n || v > 0);
        };
        const StateLine * line = lines.take(AIR_FIELD, 1 + n + nSides, field,
                                            "the time of the next solution (at most one update interval after the "
                                            "restart time), a pressure or a flow",
                                            missing, "the air-pressure field in force", false, "that line");
        if (line != nullptr) {
            s.m_nextPressureUpdate = line->values[0];
            std::copy(line->values.begin() + 1, line->values.begin() + 1 + static_cast<std::ptrdiff_t>(n),
                      s.m_pgas.begin());
            std::copy(line->values.begin() + 1 + static_cast<std::ptrdiff_t>(n), line->values.end(),
                      s.m_airMassFlux.begin());
            s.m_pressureFieldCarried = true;
            taken.push_back(AIR_FIELD);
        }
    }
    if (kept.saltExtraMass) {
        const StateLine * line = lines.take(SALT_EXTRA, n, finite, "a finite number", missing,
                                            "the extra mass of the salt mixture model", false, "that line");
        if (line != nullptr) {
            // the unknown after energy, moisture and the species masses
            const std::size_t neq = static_cast<std::size_t>(s.m_nEquations);
            const std::size_t at = 2 + s.m_saltSpeciesCount;
            for (std::size_t e = 0; e < n; ++e) {
                s.m_virtualCharge[e] = line->values[e];
                if (y != nullptr && at < neq)
                    y[e * neq + at] = line->values[e];
            }
            taken.push_back(SALT_EXTRA);
        }
    }
    if (!missing.empty()) {
        std::string list;
        for (std::size_t i = 0; i < missing.size(); ++i)
            list += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + missing[i];
        ZBL::message(ZBL::FormatString("The restart file '%1' does not carry %2 (a restart point of an earlier "
                                       "version?): the continued run starts them anew at the restart point.\n")
                         .arg(path).arg(list),
                     ZBL::MSG_WARNING, RESTORE_LOC, -1);
    }
    return taken;
}

} // namespace MORVENA_SOLVER_LIB
