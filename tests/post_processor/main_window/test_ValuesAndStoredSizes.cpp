// Kurvex on results of the shipped examples with values and stored sizes
// from the edge of what files and users can give: any finite value, on
// every path that brings it into a chart (a result file opened, Update
// Data, Add Data's Import Data, a chart file, a limit typed in the axis
// dialog), draws with a bounded number of ticks and in bounded memory; a
// window place and size kept in a chart file or in the settings is brought
// onto the work area before use, and a damaged one does not stay in the
// settings.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/IniFileView.h"
#include "platform/gui/PlotRange.h"
#include "platform/gui/WindowFrame.h"
#include "post_processor/chart_data/dialogs/TChangeDatDlg.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_window/TChart2DForm.h"
#include "post_processor/main_window/TKurvexForm.h"
#include "post_processor/styling/TAxisStyleDialog.h"
#include "tests/post_processor/main_window/KurvexFormFixture.h"
#include "tests/support/ResultFileFixture.h"

#ifdef MORVENA_SOLVER_EXE

namespace values_and_stored_sizes {

namespace fs = std::filesystem;
using PLATFORM::AxisKind;
using PLATFORM::ModalForm;

/*! The address space of the process bounded to what it uses now and
    \a extraBytes more while it lives: a chart that allocates without bound
    ends in std::bad_alloc (the test fails) instead of taking the machine's
    memory. */
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(std::uint64_t extraBytes) {
        getrlimit(RLIMIT_AS, &m_old);
        std::ifstream statm("/proc/self/statm");
        std::uint64_t pages = 0;
        statm >> pages;
        rlimit limit = m_old;
        limit.rlim_cur = static_cast<rlim_t>(pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) + extraBytes);
        if (m_old.rlim_max != RLIM_INFINITY)
            limit.rlim_cur = std::min(limit.rlim_cur, m_old.rlim_max);
        m_set = setrlimit(RLIMIT_AS, &limit) == 0;
    }
    ~AddressSpaceLimit() {
        if (m_set)
            setrlimit(RLIMIT_AS, &m_old);
    }

private:
    rlimit m_old{};
    bool   m_set = false;
};

class ValuesAndStoredSizes : public KurvexFormFixture {
protected:
    ValuesAndStoredSizes() : KurvexFormFixture("values_sizes"), savedOptions(single::KurvexGlobals::instance()->options()) {}
    ~ValuesAndStoredSizes() override {
        closeProgram();
        single::KurvexGlobals::instance()->options() = savedOptions;
    }

    /*! The brick wall's heat flux through its inside surface, from a short
        run of the example (once per test). */
    std::string heatFlux() {
        if (m_results.empty())
            m_results = test_support::ResultFileFixture::runExamples(MORVENA_SOLVER_EXE, folder.str(), "2 d");
        return m_results[0] + "/heatflux_inside.out";
    }
    /*! A copy of \a source named \a name. */
    std::string copyOf(const std::string & source, const std::string & name) {
        const std::string path = folder.file(name);
        fs::copy_file(source, path, fs::copy_options::overwrite_existing);
        return path;
    }
    /*! Writes \a value as the value of the record at hour \a hour of the
        result file \a path (all records with \a hour < 0). */
    static void setValue(const std::string & path, int hour, double value) {
        std::ifstream in(path, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        in.close();
        bool found = false;
        for (std::string & line : lines) {
            std::istringstream fields(line);
            double t = 0, v = 0;
            if (line.empty() || line[0] == '#' || !(fields >> t >> v))
                continue;
            if (hour < 0 || std::lround(t) == hour) {
                std::ostringstream text;
                text.precision(17);
                text << t << "\t" << value;
                line = text.str();
                found = true;
            }
        }
        ASSERT_TRUE(found) << "no record at hour " << hour << " in " << path;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const std::string & line : lines)
            out << line << "\n";
    }
    static void trigger(TChart2DForm & w, const char * command) {
        QAction * action = w.Command(command);
        ASSERT_NE(nullptr, action) << command;
        ASSERT_TRUE(action->isEnabled()) << command;
        action->trigger();
    }
    /*! Every axis of every chart of \a w drawn with at most 1000 ticks (and
        minor ticks between them); the left axis, where it has a finite range
        with extent, with at least two ticks. */
    static void expectBoundedTicks(TChart2DForm & w, const std::string & trace) {
        SCOPED_TRACE(trace);
        ChartManager & charts = w.GetChartManager();
        ASSERT_GT(charts.GetChartCount(), 0u);
        for (std::size_t c = 0; c < charts.GetChartCount(); ++c) {
            PLATFORM::ChartView * v = w.ViewOf(charts.GetChart(static_cast<int>(c)));
            ASSERT_NE(nullptr, v);
            const QImage image = picture(*v);
            EXPECT_FALSE(image.isNull());
            for (AxisKind kind : { AxisKind::Left, AxisKind::Right, AxisKind::Bottom, AxisKind::Top }) {
                const QCPAxis * axis = v->plotAxis(kind);
                EXPECT_LE(axis->tickVector().size(), 1000) << "axis " << static_cast<int>(kind);
                // the minor ticks the axis' ticker makes between them
                QVector<double> ticks, minor;
                axis->ticker()->generate(axis->range(), QLocale::c(), QLatin1Char('g'), 6, ticks, &minor, nullptr);
                EXPECT_LE(minor.size(), 100 * 1000) << "axis " << static_cast<int>(kind);
            }
            const QCPRange range = v->plotAxis(AxisKind::Left)->range();
            if (std::isfinite(range.lower) && std::isfinite(range.upper) && range.upper > range.lower) {
                EXPECT_GE(v->plotAxis(AxisKind::Left)->tickVector().size(), 2)
                    << "left axis " << range.lower << " to " << range.upper;
            }
        }
    }

    /*! The left axis of the current chart of \a w shows \a value (at most
        PlotRange::LIMIT, the largest the chart kit draws): the axis takes
        the range the value gives, not the one it had before. */
    void expectValueShown(TChart2DForm & w, double value, const std::string & trace) {
        SCOPED_TRACE(trace);
        settle();   // an update draws anew from the event loop
        PLATFORM::ChartView * v = w.ViewOf(w.GetChartManager().GetCurrentChart());
        ASSERT_NE(nullptr, v);
        const double shown = std::clamp(value, -PLATFORM::PlotRange::LIMIT, PLATFORM::PlotRange::LIMIT);
        const QCPRange range = v->plotAxis(AxisKind::Left)->range();
        EXPECT_TRUE(range.lower <= shown && shown <= range.upper)
            << "left axis " << range.lower << " to " << range.upper << " without " << value;
        EXPECT_LT(range.lower, range.upper);
    }

    OptionsStruct            savedOptions;
    std::vector<std::string> m_results;
};

// --- any finite value draws with a bounded number of ticks --------------------------------

/*! The brick wall's heat flux with one value of the table (or every value
    one) brought into its chart on each path a user has: the result file
    opened as "Kurvex <file>", Ctrl+U (Update Data) after the file changed,
    Data > Add Data > Import Data > Display, and a chart file saved and
    opened again after its values changed; then limits typed in Style >
    Axis > Left... (huge, tiny, equal, logarithmic). Each chart draws, every
    axis with a bounded number of ticks, in an address space of 3 GB more
    than the program had (the axis once counted its ticks from a step kept
    from the ordinary values: a value near 1e30 gave billions of them). */
TEST_F(ValuesAndStoredSizes, AnyFiniteValueDrawsWithBoundedTicksOnEveryPath) {
    const std::string source = heatFlux();
    single::KurvexGlobals::instance()->options().AllowAll = true;
    struct Value {
        const char * name;
        double       value;
        bool         every;     // every record gets the value
    };
    const std::vector<Value> values = { { "1e29", 1e29, false },        { "7.6e29", 7.6e29, false },
                                        { "1e30", 1e30, false },        { "-4e29", -4e29, false },
                                        { "2e30", 2e30, false },        { "1e300", 1e300, false },
                                        { "1e-300", 1e-300, false },    { "all 1e30", 1e30, true },
                                        { "all 1e-300", 1e-300, true }, { "all 0", 0.0, true },
                                        { "all 1e300", 1e300, true },   { "all -5e15", -5e15, true } };
    AddressSpaceLimit limit(3ull << 30);
    int n = 0;
    for (const Value & v : values) {
        const int hour = v.every ? -1 : 20;
        const std::string trace = std::string("value ") + v.name;
        {
            // opened on the command line
            const std::string file = copyOf(source, "opened" + std::to_string(n) + ".out");
            setValue(file, hour, v.value);
            TChart2DForm & w = openOnCommandLine(file);
            expectBoundedTicks(w, trace + ", opened");
            expectValueShown(w, v.value, trace + ", opened");
            closeProgram();
        }
        {
            // Update Data after the file changed
            const std::string file = copyOf(source, "updated" + std::to_string(n) + ".out");
            TChart2DForm & w = openOnCommandLine(file);
            redraw(w);
            setValue(file, hour, v.value);
            // written later than the file was read (in the same second, an
            // update finds nothing new)
            fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(2));
            trigger(w, "act_UpdateData");
            expectBoundedTicks(w, trace + ", Update Data");
            expectValueShown(w, v.value, trace + ", Update Data");
            // Add Data > Import Data of the changed series > Display
            dialogs.choose({ file });
            importAndDisplayLast();
            trigger(w, "act_AddData");
            settle();
            EXPECT_EQ(0u, runner.pendingScripts());
            expectBoundedTicks(w, trace + ", Import Data");
            expectValueShown(w, v.value, trace + ", Import Data");
            closeProgram();
        }
        {
            // a chart file whose values changed: the value in the series'
            // points and in the data set kept beside them
            const std::string file = copyOf(source, "charted" + std::to_string(n) + ".out");
            TChart2DForm & w = openOnCommandLine(file);
            const std::vector<double> drawn = drawnValues(w);
            ASSERT_GT(drawn.size(), 20u);
            const std::string chartFile = folder.file("values" + std::to_string(n) + ".cht");
            dialogs.choose({ chartFile });
            trigger(w, "act_SaveAsChart");
            closeProgram();
            std::ifstream in(chartFile, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            in.close();
            int replaced = 0;
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                if (!v.every && i != 19)
                    continue;
                char from[8], to[8];
                std::memcpy(from, &drawn[i], 8);
                std::memcpy(to, &v.value, 8);
                for (std::size_t at = bytes.find(std::string(from, 8)); at != std::string::npos;
                     at = bytes.find(std::string(from, 8), at + 8)) {
                    bytes.replace(at, 8, std::string(to, 8));
                    ++replaced;
                }
            }
            ASSERT_GT(replaced, 0);
            std::ofstream(chartFile, std::ios::binary | std::ios::trunc) << bytes;
            TChart2DForm & again = openOnCommandLine(chartFile);
            EXPECT_EQ("", boxTexts()) << "the chart file is read";
            expectBoundedTicks(again, trace + ", chart file");
            expectValueShown(again, v.value, trace + ", chart file");
            closeProgram();
            boxes.calls.clear();
        }
        ++n;
    }

    // limits typed in Style > Axis > Left..., OK
    struct Limits {
        const char * name;
        const char * minimum;
        const char * maximum;
        bool         logarithmic;
    };
    const std::vector<Limits> typed = { { "0 to 1e30", "0", "1e30", false },
                                        { "-1e300 to 1e300", "-1e300", "1e300", false },
                                        { "0 to 1e-300", "0", "1e-300", false },
                                        { "equal limits", "5", "5", false },
                                        { "1e29 to 1e29 + 1e14", "1e29", "1.00000000000001e29", false },
                                        { "logarithmic 1e-300 to 1e300", "1e-300", "1e300", true },
                                        { "logarithmic 1 to 1e30", "1", "1e30", true },
                                        { "logarithmic 7 to 7", "7", "7", true } };
    for (const Limits & l : typed) {
        TChart2DForm & w = openOnCommandLine(copyOf(source, "typed.out"));
        redraw(w);
        runner.script([&l](ModalForm & f) {
            auto & d = dynamic_cast<TAxisStyleDialog &>(f);
            if (d.MaxAutoCheck->isChecked())
                d.MaxAutoCheck->click();
            if (d.MinAutoCheck->isChecked())
                d.MinAutoCheck->click();
            if (d.LogCheck->isChecked() != l.logarithmic)
                d.LogCheck->click();
            for (auto edit : { std::make_pair(d.MaxEdit, l.maximum), std::make_pair(d.MinEdit, l.minimum) }) {
                edit.first->setText(edit.second);
                emit edit.first->editingFinished();
            }
            QTest::mouseClick(d.OKButton, Qt::LeftButton);
        });
        trigger(w, "Left1MAItem");
        EXPECT_EQ(0u, runner.pendingScripts());
        expectBoundedTicks(w, std::string("typed limits ") + l.name);
        closeProgram();
    }
}

// --- stored sizes are brought onto the work area ------------------------------------------

/*! A chart file whose window block was damaged (a huge size, two flipped
    bits, none, a negative one, a place far off the screen) opens with its
    window on the work area, no larger than it; after that window closed,
    the settings keep a size the work area holds, so that a later chart
    window of another file opens on the screen too. The same for sizes that
    stand in the settings file when the program starts. */
TEST_F(ValuesAndStoredSizes, StoredWindowSizesAreBroughtOntoTheWorkArea) {
    const std::string source = heatFlux();
    const QRect work = PLATFORM::WindowFrame::workArea();
    ASSERT_FALSE(work.isEmpty());
    AddressSpaceLimit limit(3ull << 30);
    // a window placed where Kurvex can find its block again
    const QRect placed(13, 57, 577, 455);
    const std::string intact = folder.file("intact.cht");
    {
        TChart2DForm & w = openOnCommandLine(copyOf(source, "sized.out"));
        PLATFORM::WindowFrame::place(w, QRect(placed.topLeft(), placed.size().grownBy(PLATFORM::WindowFrame::margins(w))));
        QTest::qWait(50);
        ASSERT_EQ(placed.size(), w.size());
        dialogs.choose({ intact });
        trigger(w, "act_SaveAsChart");
        closeProgram();
    }
    std::ifstream in(intact, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto block = [](std::int32_t top, std::int32_t left, std::int32_t width, std::int32_t height) {
        std::string b(16, '\0');
        const std::int32_t v[4] = { top, left, width, height };
        std::memcpy(&b[0], v, 16);
        return b;
    };
    const std::string::size_type at = bytes.find(block(placed.top(), placed.left(), placed.width(), placed.height()));
    ASSERT_NE(std::string::npos, at) << "the window block of the chart file";

    struct Block {
        const char * name;
        std::int32_t top, left, width, height;
    };
    const std::vector<Block> blocks = { { "100,000 x 100,000", 57, 13, 100000, 100000 },
                                        { "two flipped bits", 57, 13, 17196, 17145 },
                                        { "0 x 0", 57, 13, 0, 0 },
                                        { "-300 x -300", 57, 13, -300, -300 },
                                        { "width 0", 57, 13, 0, 455 },
                                        { "far left and up", -50000, -50000, 577, 455 },
                                        { "far right and down", 50000, 50000, 577, 455 },
                                        { "huge at the corner", 2147483000, 2147483000, 2147483000, 2147483000 } };
    int n = 0;
    for (const Block & b : blocks) {
        SCOPED_TRACE(b.name);
        std::string damaged = bytes;
        damaged.replace(at, 16, block(b.top, b.left, b.width, b.height));
        const std::string file = folder.file("damaged" + std::to_string(n++) + ".cht");
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
        TChart2DForm & w = openOnCommandLine(file);
        QTest::qWait(50);
        settle();
        const QRect frame = PLATFORM::WindowFrame::geometry(w);
        EXPECT_TRUE(work.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width()
                                          << " x " << frame.height();
        expectBoundedTicks(w, b.name);
        closeProgram();
        // the size the settings keep
        PLATFORM::IniFileView ini(settings);
        EXPECT_LE(ini.ReadInteger("Defaults", "LastWidth", 0), work.width());
        EXPECT_LE(ini.ReadInteger("Defaults", "LastHeight", 0), work.height());
        EXPECT_GT(ini.ReadInteger("Defaults", "LastWidth", 0), 0);
        // a later chart window of another file opens on the work area
        TChart2DForm & later = openOnCommandLine(source);
        QTest::qWait(50);
        const QRect next = PLATFORM::WindowFrame::geometry(later);
        EXPECT_TRUE(work.contains(next)) << "the next window at " << next.x() << "," << next.y() << " " << next.width()
                                         << " x " << next.height();
        closeProgram();
    }

    // sizes standing in the settings file at the start
    for (const auto & size : { std::make_pair(17196, 17145), std::make_pair(100000, 300), std::make_pair(0, 0),
                               std::make_pair(-300, -300) }) {
        SCOPED_TRACE(std::to_string(size.first) + " x " + std::to_string(size.second) + " in the settings");
        {
            PLATFORM::IniFileView ini(settings);
            ini.WriteInteger("Defaults", "LastWidth", size.first);
            ini.WriteInteger("Defaults", "LastHeight", size.second);
        }
        TChart2DForm & w = openOnCommandLine(source);
        QTest::qWait(50);
        const QRect frame = PLATFORM::WindowFrame::geometry(w);
        EXPECT_TRUE(work.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width()
                                          << " x " << frame.height();
        EXPECT_GT(w.width(), 0);
        closeProgram();
        PLATFORM::IniFileView ini(settings);
        EXPECT_LE(ini.ReadInteger("Defaults", "LastWidth", 0), work.width());
        EXPECT_LE(ini.ReadInteger("Defaults", "LastHeight", 0), work.height());
    }
}

} // namespace values_and_stored_sizes

#endif
