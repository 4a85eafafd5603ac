#ifndef TESTS_SUPPORT_RESULTFILEFIXTURE_H
#define TESTS_SUPPORT_RESULTFILEFIXTURE_H

// Version-5 result files on the grids of the shipped example projects, for
// the tests of the post-processor and its charts. The grids, materials and
// material assignments are read from the example projects themselves; the
// values are smooth fields of plausible size (they test charting, not
// physics). Link the test with the libraries "model" and "results"; the
// test target defines MORVENA_SOURCE_DIR.
//
//   temperature.out         air temperature at one element of the brick
//                           wall, hourly over three days (C over h)
//   humidity.out            relative humidity at the same element (%)
//   temperature_profile.out temperature across the brick wall, one row of
//                           22 uneven columns, every 6 hours (C)
//   temperature_field.out   temperature over the whole 16 x 16 uneven grid
//                           of the wall corner, every 6 hours (C)
//
// Where the console solver is built, runExamples() adds the files of short
// runs of both examples.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Path.h"
#include "base/SafeFileWriter.h"
#include "model/MorProject.h"
#include "results/Morvena5OutputData.h"

#include <spawn.h>
#include <sys/wait.h>

extern char ** environ;

namespace test_support {

/*! The grid of an example project and the material of every element. */
struct ExampleGrid {
    std::vector<double>                                         xWidths;    ///< m, left to right
    std::vector<double>                                         yWidths;    ///< m, top row first
    std::vector<MORVENA5_OUTPUT_FILE_FILTERS::MaterialDef>      materials;
    std::vector<std::vector<int>>                               material;   ///< [column][row], 0 none

    double width() const { double s = 0; for (double w : xWidths) s += w; return s; }
    double height() const { double s = 0; for (double w : yWidths) s += w; return s; }
};

/*! The grid of examples/projects/\a name (read with the project reader). */
inline ExampleGrid exampleGrid(const std::string & name) {
    MORVENA::MorProject project;
    std::string error;
    const std::string file = std::string(MORVENA_SOURCE_DIR) + "/examples/projects/" + name;
    if (project.read(ZBL::Path(file), error) != 0)
        throw std::runtime_error("Cannot read the example project " + file + ": " + error);
    ExampleGrid grid;
    grid.xWidths = project.disc.xStepsInMetres();
    grid.yWidths = project.disc.yStepsInMetres();
    for (std::size_t m = 0; m < project.materials.size(); ++m)
        grid.materials.emplace_back(static_cast<int>(m + 1), project.materials[m].color(), project.materials[m].name());
    grid.material.assign(grid.xWidths.size(), std::vector<int>(grid.yWidths.size(), 0));
    for (const MORVENA::MorSelection & s : project.assignments) {
        if (s.type != MORVENA::MorSelection::MATERIAL)
            continue;
        int number = 0;
        for (const auto & m : grid.materials)
            if (m.name == s.name)
                number = m.number;
        for (int i = std::max(s.range.left, 0); i <= s.range.right && i < int(grid.xWidths.size()); ++i)
            for (int j = std::max(s.range.top, 0); j <= s.range.bottom && j < int(grid.yWidths.size()); ++j)
                grid.material[std::size_t(i)][std::size_t(j)] = number;
    }
    return grid;
}

/*! The files listed above, written into a folder on construction. */
class ResultFileFixture {
public:
    typedef MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData Output;

    std::string temperatureSeries;
    std::string humiditySeries;
    std::string temperatureProfile;
    std::string temperatureField;

    /*! Writes the four files into \a folder (which must exist). */
    explicit ResultFileFixture(const std::string & folder)
        : temperatureSeries(folder + "/temperature.out"),
          humiditySeries(folder + "/humidity.out"),
          temperatureProfile(folder + "/temperature_profile.out"),
          temperatureField(folder + "/temperature_field.out")
    {
        const ExampleGrid wall = exampleGrid("BrickWall_InteriorInsulation.qpj");
        const ExampleGrid corner = exampleGrid("WallCorner_2D.qpj");
        const double pi = std::acos(-1.0);

        // One element in the middle of the wall, hourly over three days.
        std::vector<double> hours;
        for (int h = 0; h <= 72; ++h)
            hours.push_back(h);
        const std::size_t middle = wall.xWidths.size() / 2;
        write(temperatureSeries, header(wall, "Temperature", "C", {middle}), hours, [&](double t, std::size_t) {
            return 12.0 + 6.0 * std::sin(2 * pi * (t - 9) / 24) + 0.05 * t;
        });
        write(humiditySeries, header(wall, "Relative humidity", "%", {middle}), hours, [&](double t, std::size_t) {
            return 65.0 - 15.0 * std::sin(2 * pi * (t - 9) / 24);
        });

        // Every element, every 6 hours: outside on the left (wall) or on
        // the left and top edges (corner), inside at 20 C.
        std::vector<double> quarterDays;
        for (int h = 0; h <= 72; h += 6)
            quarterDays.push_back(h);
        const auto outside = [pi](double t) { return -5.0 + 5.0 * std::sin(2 * pi * (t - 8) / 24); };
        {
            const Geometry g(wall);
            write(temperatureProfile, header(wall, "Temperature", "C", g.all()), quarterDays,
                  [&](double t, std::size_t e) {
                      const double s = g.x[e] / wall.width();
                      return outside(t) + (20.0 - outside(t)) * std::pow(s, 0.8);
                  });
        }
        {
            const Geometry g(corner);
            write(temperatureField, header(corner, "Temperature", "C", g.all()), quarterDays,
                  [&](double t, std::size_t e) {
                      // distance into the corner from the outer faces (left, top)
                      const double s = std::min(g.x[e] / corner.width(), (corner.height() - g.y[e]) / corner.height());
                      return outside(t) + (20.0 - outside(t)) * std::pow(std::max(s, 0.0), 0.6);
                  });
        }
    }

    /*! Copies the example projects with their materials and climate into
        \a folder, shortens both runs to \a duration and runs the console
        solver \a solver on each; \a edit (when given) may change the text
        of each project (its name without extension, the text) before it
        runs, for outputs of its own. Returns the result folders of the
        brick wall and of the wall corner. Throws std::runtime_error when a
        run fails. */
    static std::vector<std::string>
    runExamples(const std::string & solver, const std::string & folder, const std::string & duration = "2 d",
                const std::function<void(const std::string & name, std::string & text)> & edit = nullptr) {
        namespace fs = std::filesystem;
        const fs::path examples = fs::path(MORVENA_SOURCE_DIR) / "examples";
        for (const char * sub : {"projects", "materials", "climate"})
            fs::copy(examples / sub, fs::path(folder) / sub,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::vector<std::string> results;
        for (const char * name : {"BrickWall_InteriorInsulation", "WallCorner_2D"}) {
            const std::string project = (fs::path(folder) / "projects" / (std::string(name) + ".qpj")).string();
            std::stringstream text;
            text << std::ifstream(project, std::ios::binary).rdbuf();
            const std::regex durationLine("(DURATION +=) [^\\n]*");
            std::string edited = std::regex_replace(text.str(), durationLine, "$1 " + duration);
            if (edit)
                edit(name, edited);
            std::ofstream(project, std::ios::binary | std::ios::trunc) << edited;
            std::vector<std::string> args = { solver, "-v0", "-x", project };
            std::vector<char *> argv;
            for (std::string & a : args)
                argv.push_back(&a[0]);
            argv.push_back(nullptr);
            pid_t pid = -1;
            int status = -1;
            if (::posix_spawn(&pid, solver.c_str(), nullptr, nullptr, argv.data(), environ) != 0
                || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
                throw std::runtime_error("The solver run of " + project + " failed.");
            results.push_back((fs::path(folder) / "projects" / (std::string(name) + ".results")).string());
        }
        return results;
    }

    /*! Writes "moisture.out" into \a folder and returns its path: the
        moisture content of the wall's middle element, hourly from hour 1
        (no time 0, so that fits taking powers of the time accept it). */
    static std::string writeMoistureSeries(const std::string & folder) {
        const ExampleGrid wall = exampleGrid("BrickWall_InteriorInsulation.qpj");
        const double pi = std::acos(-1.0);
        std::vector<double> hours;
        for (int h = 1; h <= 72; ++h)
            hours.push_back(h);
        const std::string path = folder + "/moisture.out";
        write(path, header(wall, "Moisture content", "kg/m3", {wall.xWidths.size() / 2}), hours,
              [&](double t, std::size_t) { return 2.0 + 0.5 * std::sin(2 * pi * (t - 9) / 24); });
        return path;
    }

    /*! Writes a version-5 result file of the brick wall's middle element
        at \a path: \a quantity in \a unit at the hours \a hours, the value
        at hour t being \a value(t). */
    static void writeWallSeries(const std::string & path, const std::string & quantity, const std::string & unit,
                                const std::vector<double> & hours, const std::function<double(double)> & value) {
        const ExampleGrid wall = exampleGrid("BrickWall_InteriorInsulation.qpj");
        write(path, header(wall, quantity, unit, {wall.xWidths.size() / 2}), hours,
              [&](double t, std::size_t) { return value(t); });
    }

private:
    /*! Element centres in the numbering of the files: row by row from the top. */
    struct Geometry {
        std::vector<double> x, y;
        std::vector<int> i, j;
        explicit Geometry(const ExampleGrid & grid) {
            double top = grid.height();
            for (std::size_t r = 0; r < grid.yWidths.size(); ++r) {
                double left = 0;
                for (std::size_t c = 0; c < grid.xWidths.size(); ++c) {
                    x.push_back(left + grid.xWidths[c] / 2);
                    y.push_back(top - grid.yWidths[r] / 2);
                    i.push_back(int(c));
                    j.push_back(int(r));
                    left += grid.xWidths[c];
                }
                top -= grid.yWidths[r];
            }
        }
        std::vector<std::size_t> all() const {
            std::vector<std::size_t> n;
            for (std::size_t e = 0; e < x.size(); ++e)
                n.push_back(e);
            return n;
        }
    };

    static Output header(const ExampleGrid & grid, const std::string & quantity, const std::string & unit,
                         const std::vector<std::size_t> & elements) {
        Output out;
        out.m_binary = false;
        out.m_type = Output::OT_FIELD;
        out.m_projectFile = ZBL::Path("project.qpj");
        out.m_quantity = quantity;
        out.m_spaceType = Output::ST_SINGLE;
        out.m_timeType = Output::TT_NONE;
        out.m_valueUnit = unit;
        out.m_timeUnit = "h";
        out.m_materials = grid.materials;
        out.m_grid.xWidths = grid.xWidths;
        out.m_grid.yWidths = grid.yWidths;
        out.m_grid.zWidths.assign(1, 1.0);
        const Geometry g(grid);
        for (std::size_t e = 0; e < g.x.size(); ++e) {
            MORVENA5_OUTPUT_FILE_FILTERS::ElementGeometry row;
            row.number = int(e);
            row.x = g.x[e];
            row.y = g.y[e];
            row.i = g.i[e];
            row.j = g.j[e];
            row.material = grid.material[std::size_t(g.i[e])][std::size_t(g.j[e])];
            out.m_elementGeometry.push_back(row);
        }
        // the sides on the grid lines: vertical ones row by row, then the
        // horizontal ones column by column
        std::vector<double> xLines(1, 0.0), yLines(1, grid.height());
        for (double w : grid.xWidths)
            xLines.push_back(xLines.back() + w);
        for (double h : grid.yWidths)
            yLines.push_back(yLines.back() - h);
        for (std::size_t r = 0; r < grid.yWidths.size(); ++r)
            for (std::size_t i = 0; i < xLines.size(); ++i)
                out.m_sidesGeometry.push_back(side(out, xLines[i], (yLines[r] + yLines[r + 1]) / 2, int(i), int(r), true));
        for (std::size_t c = 0; c < grid.xWidths.size(); ++c)
            for (std::size_t j = 0; j < yLines.size(); ++j)
                out.m_sidesGeometry.push_back(side(out, (xLines[c] + xLines[c + 1]) / 2, yLines[j], int(c), int(j), false));
        for (std::size_t e : elements)
            out.m_nums.push_back(int(e));
        return out;
    }

    static MORVENA5_OUTPUT_FILE_FILTERS::SidesGeometry side(const Output & out, double x, double y, int i, int j,
                                                            bool vertical) {
        MORVENA5_OUTPUT_FILE_FILTERS::SidesGeometry s;
        s.number = int(out.m_sidesGeometry.size());
        s.x = x;
        s.y = y;
        s.i = i;
        s.j = j;
        s.vertical = vertical;
        return s;
    }

    template <class Value>
    static void write(const std::string & path, Output out, const std::vector<double> & times, Value value) {
        for (double t : times) {
            out.m_timePoints.push_back(t);
            std::vector<double> record;
            for (int e : out.m_nums)
                record.push_back(value(t, std::size_t(e)));
            out.m_values.push_back(record);
        }
        std::ostringstream text;
        text.precision(8);
        std::string error;
        if (!out.write(text, error))
            throw std::runtime_error("Cannot make " + path + ": " + error);
        ZBL::SafeFileWriter writer(path);
        if (!writer.open() || !writer.write(text.str()) || !writer.commit())
            throw std::runtime_error("Cannot write " + path);
    }
};

} // namespace test_support

#endif // TESTS_SUPPORT_RESULTFILEFIXTURE_H
