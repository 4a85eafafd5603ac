/*
 * Checks the XML elements written by Interface and Interval, and how two Interval objects compare.
 * Both classes keep their parameters in slots indexed by an enumeration, and a test fills a slot
 * with a name and a text of number and unit. writeXML then adds one element below the given
 * parent, which the tests search with TinyXML or compare as text. Slots that were not filled leave
 * no child element.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "model/Interface.h"
#include "model/Interval.h"

#include "ConditionTestSupport.h"

using MORVENA::Interface;
using MORVENA::Interval;
using condition_test::xmlText;

TEST(Interface, ClearedInterfaceElement) {
    Interface i;
    i.bcReferences.push_back("Outside");
    i.clear();
    // clear sets the type to a real value, DETAILED, but the other two enumerations to their NUM_
    // values, which stand for "not given".
    EXPECT_EQ(i.type, Interface::DETAILED);
    EXPECT_EQ(i.climateType, Interface::NUM_CT);
    EXPECT_EQ(i.trySpecification, Interface::NUM_TRY);
    // clear keeps the boundary-condition references
    ASSERT_EQ(i.bcReferences.size(), 1u);

    i.bcReferences.clear();
    TiXmlElement root("Root");
    i.writeXML(&root);
    // The name attribute is written even when empty, whereas enumerations at their NUM_ value
    // leave no child element.
    EXPECT_EQ(xmlText(root), "<Root>\n<Interface name=\"\" type=\"Detailed\" />\n</Root>\n");
}


TEST(Interface, FullElementInOrder) {
    Interface i;
    i.name = "South";
    i.type = Interface::STANDARD;
    i.bcReferences = { "Heat", "Vapour" };
    i.trySpecification = Interface::EXTREME_WINTER;
    i.climateType = Interface::OUTDOOR_TRY;
    i.parameters[Interface::P_ORIENTATION].set("Orientation", "180 Deg");
    i.parameters[Interface::P_ALPHA].set("Alpha", "25 W/m2K");
    i.climateId = "TRY 04";
    TiXmlElement root("Root");
    i.writeXML(&root);
    const TiXmlElement * e = root.FirstChildElement("Interface");
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->Attribute("type"), "Standard");
    // Flattens each child to "element:name=text", or "element=text" without a name attribute, so
    // one comparison covers order, names and contents. An orientation of 180 Deg becomes
    // "ZBL:Parameter:Orientation=180"; a child without text would end in "=".
    std::vector<std::string> children;
    for (const TiXmlElement * c = e->FirstChildElement(); c; c = c->NextSiblingElement())
        children.push_back(c->Value() + std::string(c->Attribute("name") ? std::string(":") + c->Attribute("name") : "")
                           + "=" + (c->GetText() ? c->GetText() : ""));
    EXPECT_EQ(children, (std::vector<std::string>{ "BCReference=Heat", "BCReference=Vapour",
                                                    "TRYSpecification=ExtremeWinter", "ClimateType=OutdoorTRY",
                                                    "ZBL:Parameter:Orientation=180", "ZBL:Parameter:Alpha=25",
                                                    "ClimateId=TRY 04" }));
    // The flattened strings leave out the unit, so it is checked here.
    EXPECT_STREQ(e->FirstChildElement("ZBL:Parameter")->Attribute("unit"), "Deg");
    // The largest index of Interface::para_t is 6, so 7 is the first value out of range.
    EXPECT_THROW(Interface::para2Q6String(7), std::runtime_error);
    EXPECT_EQ(Interface::para2Q6String(Interface::P_EMISSIONCOEFFICIENT), "EmissionCoefficient");
}


TEST(Interval, ComparisonInBaseUnits) {
    Interval a, b;
    // Two intervals without any parameters count as equal.
    EXPECT_FALSE(a != b);
    a.parameters[Interval::IP_START].set("Start", "1 d");
    b.parameters[Interval::IP_START].set("Start", "86400 s");
    // One day is 24 * 3600 = 86400 seconds, so the different units do not matter.
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a == b);

    // given in one, not in the other
    Interval c;
    EXPECT_TRUE(a != c);
    // same value, other name
    c.parameters[Interval::IP_START].set("Begin", "1 d");
    // The name takes part in the comparison, even though the slot already tells which parameter is
    // meant.
    EXPECT_TRUE(a != c);
    // another slot differs
    b.parameters[Interval::IP_STEPSIZE].set("StepSize", "1 h");
    // The start values still agree; one slot filled on one side only is enough to make the
    // intervals differ.
    EXPECT_TRUE(a != b);
}


TEST(Interval, ElementHasGivenParametersInTheirUnits) {
    Interval i;
    i.parameters[Interval::IP_START].set("Start", "2 d");
    i.parameters[Interval::IP_DURATION].set("Duration", "12 h");
    TiXmlElement root("Root");
    i.writeXML(&root);
    const TiXmlElement * e = root.FirstChildElement("Interval");
    ASSERT_NE(e, nullptr);
    const TiXmlElement * p = e->FirstChildElement("ZBL:Parameter");
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->Attribute("name"), "Start");
    EXPECT_STREQ(p->Attribute("unit"), "d");
    // The number is written in the unit it was given in, 2 d, and not converted to seconds.
    EXPECT_STREQ(p->GetText(), "2");
    p = p->NextSiblingElement("ZBL:Parameter");
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->Attribute("name"), "Duration");
    // The step size was not set, so Duration is the last child.
    EXPECT_EQ(p->NextSiblingElement(), nullptr);
}
