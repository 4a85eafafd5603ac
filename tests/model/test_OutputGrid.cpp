// Output grids: reading and writing, preparation for a run, the sequence of
// output times and the XML form.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "base/Exception.h"
#include "base/Parameter.h"
#include "model/MorOutputGrid.h"
#include "test_OutputSupport.h"

using MORVENA::MorOutputGrid;
using outputs_test::RecordingHandler;

namespace {

// Durations and step sizes are compared in seconds here, so a grid entry of 10 d is checked as 10
// * 86400 = 864000.
const double DAY = 86400;
const double HOUR = 3600;

// Fills the two lists in parallel, so that entry i of the durations belongs to entry i of the step
// sizes. The grid comes back unprepared; a test has to call prepareCalculation before it asks for
// output times.
MorOutputGrid gridOf(const std::vector<std::pair<std::string, std::string> > & intervals,
                     const std::string & name = "g")
{
    MorOutputGrid g;
    g.name = name;
    for (const auto & iv : intervals) {
        ZBL::Parameter d, s;
        d.set("", iv.first);
        s.set("", iv.second);
        g.durations.push_back(d);
        g.stepSizes.push_back(s);
    }
    return g;
}

std::string written(const MorOutputGrid & g, unsigned int indent = 4) {
    std::ostringstream out;
    g.write(out, indent);
    return out.str();
}

/*! The answers to the solver's questions: first at -1 s, then always at the
    last answer, until the answer no longer advances. */
std::vector<double> outputTimes(MorOutputGrid & g, double endTime, std::size_t maxCount = 1000) {
    // Preparation has to come first, because it builds the time points from the durations and ends
    // an endless last interval at endTime.
    g.prepareCalculation(endTime);
    std::vector<double> times;
    // A time before the start is needed to get the output at 0 s; asking at 0 would already give
    // the one after it.
    double t = g.nextOutputTime(-1);
    times.push_back(t);
    // The bound keeps a grid with very small steps from running on endlessly; the list is then cut
    // off at maxCount entries.
    while (times.size() < maxCount) {
        const double next = g.nextOutputTime(t);
        // Past its last point the grid repeats that point instead of signalling an end. With 2 d
        // and a step of 1 d the answers are 0, 1 d, 2 d and again 2 d, which stops the loop.
        if (next <= t)
            break;
        times.push_back(next);
        t = next;
    }
    return times;
}

} // namespace

TEST(OutputGridTest, ReadsAndWritesIntervals) {
    MorOutputGrid g;
    g.read("NAME = hourly\nINTERVAL = 10 d 1 h\nINTERVAL = 1234567 s 0 s\n");
    EXPECT_EQ("hourly", g.name);
    ASSERT_EQ(2u, g.durations.size());
    ASSERT_EQ(2u, g.stepSizes.size());
    EXPECT_DOUBLE_EQ(10 * DAY, g.durations[0].value);
    EXPECT_DOUBLE_EQ(HOUR, g.stepSizes[0].value);
    // Each value is padded together with its unit to 15 characters, and numbers keep six
    // significant digits, so 1234567 s comes out as 1.23457e+06 s.
    EXPECT_EQ(
        "    [OUTPUT_GRID]\n"
        "      NAME                     = hourly\n"
        "      INTERVAL                 = 10 d           1 h            \n"
        "      INTERVAL                 = 1.23457e+06 s  0 s            \n"
        "\n",
        written(g));
}

TEST(OutputGridTest, NotANumberIsWrittenAsTheFileTextAndReadBack) {
    // a duration that is not a number must not make the project unreadable
    MorOutputGrid g = gridOf({{"1 d", "1 h"}});
    // NaN compares false with everything, so a check for negative or zero durations alone would
    // let it through. Preparation therefore has to refuse it separately, as the last expectation
    // shows.
    g.durations[0].set("", std::nan(""), "d");
    const std::string text = written(g, 0);
    EXPECT_NE(std::string::npos, text.find("INTERVAL                 = 1.#QNAN d      1 h            \n")) << text;

    MorOutputGrid back;
    // Cuts out the lines between the section heading and the closing blank line. The length runs
    // up to and including the line break of the last INTERVAL line; a blank line left in would
    // itself be a read error, as the last case of ReadFailures shows.
    back.read(text.substr(text.find('\n') + 1, text.rfind("\n\n") - text.find('\n')));
    ASSERT_EQ(1u, back.durations.size());
    EXPECT_TRUE(std::isnan(back.durations[0].value));
    EXPECT_DOUBLE_EQ(HOUR, back.stepSizes[0].value);
    // and a run refuses it
    EXPECT_THROW(back.prepareCalculation(10 * DAY), ZBL::Exception);
}

TEST(OutputGridTest, UnnamedGridWritesNothing) {
    MorOutputGrid g = gridOf({{"1 d", "1 h"}}, "");
    EXPECT_EQ("", written(g));
}

TEST(OutputGridTest, ReadFailures) {
    struct Case {
        const char * text;
        const char * reported;
    };
    // The cases cover a missing step size, a duration that is no number, an unknown unit, a
    // keyword without a value and an empty line.
    const Case cases[] = {
        {"INTERVAL = 10 d\n", "Invalid parameter value '10 d' for keyword 'INTERVAL'!"},
        {"INTERVAL = ten d 1 h\n", "Invalid parameter value 'ten d 1 h' for keyword 'INTERVAL'!"},
        {"INTERVAL = 10 d 1 fortnight\n", "Unit 'fortnight' not found."},
        {"NAME =\n", "Missing value for keyword 'NAME'!"},
        {"NAME = x\n\n", "Expected keyword, got ''!"},
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.text);
        // The handler has to exist before the read: the precise reason arrives only as a message,
        // while the exception carries the same general text in each case.
        RecordingHandler rec;
        MorOutputGrid g;
        try {
            g.read(c.text);
            FAIL() << "no exception";
        }
        catch (ZBL::Exception & ex) {
            EXPECT_STREQ("Error reading output grid data!", ex.what());
            EXPECT_STREQ("[MorOutputGrid::read]", ex.location());
        }
        ASSERT_NE(nullptr, rec.find(c.reported));
        EXPECT_EQ(-1, rec.find(c.reported)->level);
        EXPECT_EQ(ZBL::MSG_ERROR, rec.find(c.reported)->type);
        // durations and steps stay paired
        EXPECT_EQ(g.durations.size(), g.stepSizes.size());
    }
}

TEST(OutputGridTest, AnyUnitIsTakenAsSeconds) {
    RecordingHandler rec;
    MorOutputGrid g;
    // The metre is accepted although it is no unit of time, and its number is kept as it is. Words
    // after the second value are ignored, and the lower-case keyword draws a message but does not
    // stop the reading.
    g.read("INTERVAL = 10 m 1 h trailing words\nname = x\n");
    EXPECT_DOUBLE_EQ(10, g.durations.at(0).value);
    EXPECT_TRUE(g.name.empty());
    ASSERT_NE(nullptr, rec.find("Invalid or deprecated keyword 'name' in this section!"));
    EXPECT_EQ(3, rec.find("Invalid or deprecated keyword 'name' in this section!")->level);
}

TEST(OutputGridTest, OutputTimesOfOneFiniteInterval) {
    MorOutputGrid g = gridOf({{"2 d", "1 d"}});
    g.prepareCalculation(10 * DAY);
    // The list holds 0 and then the running sum of the durations. The end time of 10 d leaves no
    // trace, since the only interval is finite.
    EXPECT_EQ(std::vector<double>({0, 2 * DAY}), g.timePoints);
    EXPECT_EQ(0, g.nextOutputTime(-1));
    EXPECT_EQ(DAY, g.nextOutputTime(0));
    EXPECT_EQ(2 * DAY, g.nextOutputTime(DAY));
    EXPECT_EQ(2 * DAY, g.nextOutputTime(2 * DAY));    // no further outputs
    EXPECT_EQ(2 * DAY, g.nextOutputTime(500000));
}

TEST(OutputGridTest, OutputTimesOfTwoIntervals) {
    // A duration of zero in the last interval means that it lasts until the end time, here from 1
    // d to 10 d.
    MorOutputGrid g = gridOf({{"1 d", "1 h"}, {"0 d", "1 d"}});
    const std::vector<double> times = outputTimes(g, 10 * DAY);
    std::vector<double> expected;
    for (int h = 0; h <= 24; ++h)
        expected.push_back(h * HOUR);
    for (int d = 2; d <= 10; ++d)
        expected.push_back(d * DAY);
    // There are 25 hourly values and 9 daily ones. The point at 1 d, where the intervals meet,
    // must appear once only.
    EXPECT_EQ(expected, times);
    EXPECT_EQ(10 * DAY, g.nextOutputTime(10 * DAY));
    EXPECT_EQ(10 * DAY, g.nextOutputTime(20 * DAY));
}

TEST(OutputGridTest, InfiniteLastIntervalEndsAtTheEndTime) {
    MorOutputGrid g = gridOf({{"0 d", "1 h"}});
    const std::vector<double> times = outputTimes(g, 5 * DAY);
    EXPECT_EQ(std::vector<double>({0, 5 * DAY}), g.timePoints);
    // Five days of 24 steps make 120, and the output at time 0 is the one on top.
    ASSERT_EQ(121u, times.size());
    for (std::size_t i = 0; i < times.size(); ++i)
        EXPECT_DOUBLE_EQ(i * HOUR, times[i]);
}

TEST(OutputGridTest, StepZeroGivesTheIntervalEndOnly) {
    // A step of zero means no outputs inside the interval. The first and third interval thus give
    // only 1 d and 3 d, while the middle one adds 30, 36, 42 and 48 h.
    MorOutputGrid g = gridOf({{"1 d", "0 h"}, {"1 d", "6 h"}, {"1 d", "0 s"}});
    EXPECT_EQ(std::vector<double>({0, DAY, 30 * HOUR, 36 * HOUR, 42 * HOUR, 2 * DAY, 3 * DAY}),
              outputTimes(g, 10 * DAY));
}

TEST(OutputGridTest, AQuestionAtAStepPointGivesTheNextOne) {
    MorOutputGrid g = gridOf({{"1 d", "1 h"}});
    g.prepareCalculation(DAY);
    EXPECT_EQ(2 * HOUR, g.nextOutputTime(HOUR));
    // a millionth beyond counts as passed, more than that does not
    MorOutputGrid g2 = gridOf({{"1 d", "1 h"}});
    // A fresh grid is needed, as the first one still holds 2 h as its cached answer and would
    // return that for any earlier question.
    g2.prepareCalculation(DAY);
    // The question is asked at 3599.964 s. The gap of one part in 100000 is ten times the
    // tolerance, so 1 h still counts as ahead.
    EXPECT_EQ(HOUR, g2.nextOutputTime(HOUR * (1 - 1e-5)));
}

TEST(OutputGridTest, CachedAnswerIsKeptWhileItLiesAhead) {
    MorOutputGrid g = gridOf({{"1 d", "1 h"}});
    g.prepareCalculation(DAY);
    EXPECT_EQ(HOUR, g.nextOutputTime(0));
    EXPECT_EQ(HOUR, g.nextOutputTime(10));  // still ahead
    EXPECT_EQ(HOUR, g.cachedNextOutputTime);
    // preparation keeps the cache
    g.prepareCalculation(DAY);
    EXPECT_EQ(HOUR, g.cachedNextOutputTime);
}

TEST(OutputGridTest, PreparationRefusesBadIntervals) {
    struct Case {
        std::vector<std::pair<std::string, std::string> > intervals;
        const char * message;
    };
    // The last case fails on resolution: near the end of a year, about 3.2e7 s, neighbouring
    // doubles lie some 4e-9 s apart, so adding 1e-12 s would not change the time. The case before
    // it has neither a step nor an end of its own.
    const Case cases[] = {
        {{}, "Output duration not specified. Error in output grid 'g'!"},
        {{{"0 d", "1 h"}, {"1 d", "1 h"}},
         "Zero interval duration only allowed for last output interval in grid. Error in output grid 'g'!"},
        {{{"1 d", "1 h"}, {"-1 h", "1 h"}}, "Negative interval duration in output grid 'g'!"},
        {{{"1 d", "-1 h"}}, "Negative output step size in output grid 'g'!"},
        {{{"0 d", "0 h"}},
         "Can't have infinity time step in last interval with infinite length. Error in output grid 'g'!"},
        {{{"1 a", "1e-12 s"}}, "Output step size too small to advance time in output grid 'g'!"},
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.message);
        MorOutputGrid g = gridOf(c.intervals);
        try {
            g.prepareCalculation(10 * DAY);
            FAIL() << "no exception";
        }
        catch (ZBL::Exception & ex) {
            EXPECT_STREQ(c.message, ex.what());
            EXPECT_STREQ("[MorOutputGrid::prepareCalculation]", ex.location());
        }
    }
    MorOutputGrid mismatch = gridOf({{"1 d", "1 h"}});
    // One duration is left without a step size, and preparation must refuse lists of unequal
    // length.
    mismatch.stepSizes.clear();
    EXPECT_THROW(mismatch.prepareCalculation(DAY), ZBL::Exception);
}

TEST(OutputGridTest, TinyStepsLateInALongIntervalAnswerAtOnce) {
    // a step of a microsecond is still resolvable at the end of a year, but
    // stepping to t = 1e6 s one microsecond at a time would take forever
    MorOutputGrid g = gridOf({{"1 a", "1e-6 s"}});
    g.prepareCalculation(1e8);
    const double next = g.nextOutputTime(1e6);
    // At 1e6 s the tolerance of a millionth amounts to 1 s, so the answer lies just above 1000001
    // s and at most two steps later. Reaching it by single steps would take about 1e12 additions.
    EXPECT_GT(next, 1e6 * 1.000001);
    EXPECT_LT(next, 1e6 * 1.000001 + 2e-6);
}

TEST(OutputGridTest, XmlHasOneIntervalElementPerInterval) {
    MorOutputGrid g = gridOf({{"1 d", "1 h"}, {"2 d", "6 h"}}, "daily");
    TiXmlDocument doc;
    TiXmlElement * root = new TiXmlElement("OutputGrids");
    // The document takes ownership of the linked element and frees it, so there is no delete for
    // root.
    doc.LinkEndChild(root);
    g.writeXML(root);
    ASSERT_NE(nullptr, root->FirstChild());
    EXPECT_EQ(TiXmlNode::TINYXML_COMMENT, root->FirstChild()->Type());
    TiXmlElement * grid = root->FirstChildElement("OutputGrid");
    ASSERT_NE(nullptr, grid);
    EXPECT_STREQ("daily", grid->Attribute("name"));

    struct Expected { const char * start; const char * startUnit; const char * dur; const char * durUnit;
                      const char * step; const char * stepUnit; };
    // The second start is the sum of the durations before it, 1 d, and is written in seconds
    // whatever units the intervals use.
    const Expected expected[2] = {{"0", "d", "1", "d", "1", "h"}, {"86400", "s", "2", "d", "6", "h"}};
    int n = 0;
    for (TiXmlElement * iv = grid->FirstChildElement("Interval"); iv; iv = iv->NextSiblingElement("Interval"), ++n) {
        // Stops before a third interval could read past the end of the expected table.
        ASSERT_LT(n, 2);
        const char * names[3] = {"Start", "Duration", "StepSize"};
        const char * values[3] = {expected[n].start, expected[n].dur, expected[n].step};
        const char * units[3] = {expected[n].startUnit, expected[n].durUnit, expected[n].stepUnit};
        TiXmlElement * p = iv->FirstChildElement();
        for (int k = 0; k < 3; ++k, p = p->NextSiblingElement()) {
            ASSERT_NE(nullptr, p);
            EXPECT_STREQ("ZBL:Parameter", p->Value());
            EXPECT_STREQ(names[k], p->Attribute("name"));
            EXPECT_STREQ(units[k], p->Attribute("unit"));
            EXPECT_STREQ(values[k], p->GetText());
        }
    }
    // Without this check a grid element with no intervals would pass, because the loop body would
    // never run.
    EXPECT_EQ(2, n);
}
