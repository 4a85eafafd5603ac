/*
 * Checks that clear restores the defaults of a schedule and that writeXML appends one Schedule
 * element to the given parent, with the intervals as child elements in their stored order.
 */
#include <string>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "model/Schedule.h"

#include "ConditionTestSupport.h"

using MORVENA::Interval;
using MORVENA::Schedule;

TEST(Schedule, ClearedSchedule) {
    Schedule s;
    EXPECT_EQ(s.name, "Default");
    EXPECT_TRUE(s.enabled);
    // Every field checked below is first moved away from its default, so clear has to do real
    // work. Without intervals the element is then written without children.
    s.name = "x";
    s.enabled = false;
    s.intervals.resize(2);
    s.clear();
    EXPECT_EQ(s.name, "Default");
    EXPECT_TRUE(s.enabled);
    EXPECT_TRUE(s.intervals.empty());

    TiXmlElement root("Root");
    s.writeXML(&root);
    EXPECT_EQ(condition_test::xmlText(root), "<Root>\n<Schedule name=\"Default\" enabled=\"true\" />\n</Root>\n");
}


TEST(Schedule, DisabledScheduleWithIntervalsInOrder) {
    Schedule s;
    s.name = "Heating";
    s.enabled = false;
    Interval a, b;
    // Value and unit are set as one text, but only the number ends up as element text: "10 d" is
    // found as "10" below.
    a.parameters[Interval::IP_START].set("Start", "10 d");
    b.parameters[Interval::IP_START].set("Start", "20 d");
    s.intervals = { a, b };
    TiXmlElement root("Root");
    s.writeXML(&root);
    const TiXmlElement * e = root.FirstChildElement("Schedule");
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->Attribute("enabled"), "false");
    EXPECT_STREQ(e->Attribute("name"), "Heating");
    const TiXmlElement * i1 = e->FirstChildElement("Interval");
    ASSERT_NE(i1, nullptr);
    EXPECT_STREQ(i1->FirstChildElement()->GetText(), "10");
    const TiXmlElement * i2 = i1->NextSiblingElement("Interval");
    ASSERT_NE(i2, nullptr);
    EXPECT_STREQ(i2->FirstChildElement()->GetText(), "20");
    // no comment of its own
    EXPECT_EQ(root.FirstChild(), e);
}
