/*
 * Pins down the exact XML text that the ZBL append functions add to a TinyXML tree. Most tests put
 * a bare root element on the stack, append to it and compare the printed last child, so each
 * result has to be checked before the next append moves it out of last place. Another test prints
 * a whole document and parses it again, and the final one compares the complete printed root to
 * cover the order of its children as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "base/XmlForms.h"

namespace {

/*! The XML text of the last child of root. */
std::string lastChildText(const TiXmlElement & root) {
    TiXmlPrinter printer;
    printer.SetStreamPrinting();  // no indentation or line ends
    // The root must already have a child, because LastChild() gives null for an empty element.
    root.LastChild()->Accept(&printer);
    // The buffer behind CStr() belongs to the local printer, so the text is copied into the
    // returned string before the printer goes away.
    return printer.CStr();
}

} // namespace

TEST(XmlForms, Parameters) {
    TiXmlElement root("Root");
    // The closures run only in the loop below, all on the same root. The last argument chooses
    // between a ZBL:Parameter with a name attribute (false) and an element called by the name
    // itself (true). Floating-point values keep ten significant digits: 1234567891 stays plain,
    // while 12345678912 becomes 1.234567891e+10. An empty unit is still written for them, but left
    // out for integers.
    const struct { std::function<void()> append; const char * xml; } cases[] = {
        {[&] { ZBL::appendXmlParameter(&root, "Duration", "d", 10.0, false); },
         "<ZBL:Parameter name=\"Duration\" unit=\"d\">10</ZBL:Parameter>"},
        {[&] { ZBL::appendXmlParameter(&root, "Duration", "d", 10.0, true); },
         "<Duration unit=\"d\">10</Duration>"},
        {[&] { ZBL::appendXmlParameter(&root, "X", "", 0.1, false); },
         "<ZBL:Parameter name=\"X\" unit=\"\">0.1</ZBL:Parameter>"},
        {[&] { ZBL::appendXmlParameter(&root, "X", "", 1234567891.0, false); },
         "<ZBL:Parameter name=\"X\" unit=\"\">1234567891</ZBL:Parameter>"},
        {[&] { ZBL::appendXmlParameter(&root, "X", "m", 12345678912.0, true); },
         "<X unit=\"m\">1.234567891e+10</X>"},
        {[&] { ZBL::appendXmlParameter(&root, "X", "m", 1.0 / 3, true); },
         "<X unit=\"m\">0.3333333333</X>"},
        {[&] { ZBL::appendXmlParameter(&root, "X", "m", std::nan(""), true); },
         "<X unit=\"m\">1.#QNAN</X>"},
        {[&] { ZBL::appendXmlParameter(&root, "Count", "", -3, false); },
         "<ZBL:Parameter name=\"Count\">-3</ZBL:Parameter>"},
        {[&] { ZBL::appendXmlParameter(&root, "Count", "-", 7, true); },
         "<Count unit=\"-\">7</Count>"},
        {[&] { ZBL::appendXmlParameter(&root, "Count", "", 4000000000u, false); },
         "<ZBL:Parameter name=\"Count\">4000000000</ZBL:Parameter>"},
        {[&] { ZBL::appendXmlParameter(&root, "A&B", "\xC2\xB5g/m3", 1.0, false); },
         "<ZBL:Parameter name=\"A&amp;B\" unit=\"\xC2\xB5g/m3\">1</ZBL:Parameter>"},
    };
    int count = 0;
    for (const auto & c : cases) {
        c.append();
        ++count;
        EXPECT_EQ(lastChildText(root), c.xml);
    }
    // every element is appended as the last child
    int children = 0;
    for (const TiXmlNode * n = root.FirstChild(); n != nullptr; n = n->NextSibling())
        ++children;
    // The text comparison sees only the last child, so a call that added a second element before
    // it would show up only in this count.
    EXPECT_EQ(children, count);
}

TEST(XmlForms, UnitVector) {
    TiXmlElement root("Root");
    ZBL::appendXmlUnitVector(&root, "Thickness", "m", {1, 2, 3}, false);
    EXPECT_EQ(lastChildText(root), "<ZBL:UnitVector name=\"Thickness\" unit=\"m\">1 2 3 </ZBL:UnitVector>");
    ZBL::appendXmlUnitVector(&root, "V", "", {0.1, 1234567891.0, 1e-7}, true);
    // Vectors carry six significant digits, not the ten of a single parameter: 1234567891 becomes
    // 1.23457e+09. A blank follows each value, the last included.
    EXPECT_EQ(lastChildText(root), "<V unit=\"\">0.1 1.23457e+09 1e-07 </V>");
    ZBL::appendXmlUnitVector(&root, "E", "K", {}, true);
    const TiXmlElement * e = root.LastChild()->ToElement();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(std::string(e->Attribute("unit")), "K");
    // An element without a text node and one with empty text both pass; null is tested first
    // because a std::string must not be built from it.
    EXPECT_TRUE(e->GetText() == nullptr || std::string(e->GetText()).empty());
}

TEST(XmlForms, LinearSpline) {
    TiXmlElement root("Root");
    ZBL::appendXmlLinearSpline(&root, "Temperature", "linear", "h", {0, 24}, "C", {20, 22.5});
    EXPECT_EQ(lastChildText(root),
              "<ZBL:LinearSpline name=\"Temperature\" interpolation=\"linear\">"
              "<X unit=\"h\">0 24 </X><Y unit=\"C\">20 22.5 </Y></ZBL:LinearSpline>");
    ZBL::appendXmlLinearSpline(&root, "S", "", "", {}, "-", {});
    const TiXmlElement * e = root.LastChild()->ToElement();
    ASSERT_NE(e, nullptr);
    // An empty interpolation drops the attribute, whereas the empty X unit below stays as an empty
    // attribute.
    EXPECT_EQ(e->Attribute("interpolation"), nullptr);
    ASSERT_NE(e->FirstChildElement("X"), nullptr);
    ASSERT_NE(e->FirstChildElement("Y"), nullptr);
    EXPECT_EQ(std::string(e->FirstChildElement("X")->Attribute("unit")), "");
}

TEST(XmlForms, DocumentRoundTripThroughTinyXml) {
    // what is written parses again with the same values
    TiXmlDocument doc;
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    TiXmlElement * root = new TiXmlElement("Project");
    // LinkEndChild() takes over the heap node without copying it, so root stays usable for the
    // appends below and is deleted with the document.
    doc.LinkEndChild(root);
    ZBL::appendXmlParameter(root, "Latitude", "Deg", 51.05, false);
    ZBL::appendXmlLinearSpline(root, "F", "", "s", {0, 1}, "-", {0.5, 0.25});
    std::ostringstream os;
    os << doc;
    TiXmlDocument back;
    back.Parse(os.str().c_str());
    ASSERT_FALSE(back.Error()) << back.ErrorDesc();
    // TinyXML does not resolve namespaces; the prefix is simply part of the element name, so no
    // xmlns declaration is needed to find it.
    const TiXmlElement * p = back.RootElement()->FirstChildElement("ZBL:Parameter");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::string(p->GetText()), "51.05");
    const TiXmlElement * s = back.RootElement()->FirstChildElement("ZBL:LinearSpline");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(std::string(s->Attribute("name")), "F");
}

namespace {

TEST(XmlHelpers, TextElementsFlagsCommentsAndSeparators) {
    TiXmlElement root("Root");
    ZBL::appendXmlTextElement(&root, "Empty", "", "", "");
    ZBL::appendXmlTextElement(&root, "Named", "unit", "m", "0.5");
    ZBL::appendXmlFlag(&root, "BinaryFormat", false);
    ZBL::appendXmlComment(&root, "general parameters");
    ZBL::appendXmlComment(&root, "");
    ZBL::appendXmlSeparator(&root);
    TiXmlPrinter printer;
    // With indent and line break empty, the only line feeds left in the output are the two inside
    // the separator comment.
    printer.SetIndent("");
    printer.SetLineBreak("");
    root.Accept(&printer);
    EXPECT_EQ(printer.Str(),
              "<Root><Empty /><Named unit=\"m\">0.5</Named>"
              "<ZBL:Flag name=\"BinaryFormat\">false</ZBL:Flag>"
              "<!--general parameters--><!----><!--\n" + std::string(100, '~') + "\n--></Root>");
}

} // namespace
