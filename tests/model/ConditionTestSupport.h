#ifndef TESTS_MODEL_CONDITIONTESTSUPPORT_H
#define TESTS_MODEL_CONDITIONTESTSUPPORT_H

// Shared helpers of the tests of the project's condition entries (walls,
// climate, boundary, initial, field and contact conditions, solution
// definitions), assignments, interfaces, schedules and the conditions section.

#include <sstream>
#include <string>

#include <tinyxml.h>

#include "tests/support/MessageCapture.h"

namespace condition_test {

/*! Records the messages sent while it lives. */
using CaptureHandler = test_support::MessageCapture;
using Msg = test_support::MessageCapture::Entry;

/*! What an object's write(out, indent) produces. */
template <typename T>
std::string written(const T & t, unsigned int indent = 0) {
    std::ostringstream os;
    t.write(os, indent);
    return os.str();
}

/*! The entry text of a written entry (without its header line), as the
    conditions section hands it to read(). */
inline std::string entryText(const std::string & writtenEntry) {
    return writtenEntry.substr(writtenEntry.find('\n') + 1);
}

/*! An entry of type T read from \a text. */
template <typename T>
T readEntry(const std::string & text) {
    T t;
    t.read(text);
    return t;
}

/*! The XML an object's writeXML(parent) appends to a "Root" element, in
    stream form (no indentation, no line breaks). */
template <typename T>
std::string xml(const T & t) {
    TiXmlElement root("Root");
    t.writeXML(&root);
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    root.Accept(&printer);
    return printer.Str();
}

/*! The text of an XML node and its children, one element a line. */
inline std::string xmlText(const TiXmlNode & node) {
    TiXmlPrinter printer;
    printer.SetIndent("");
    printer.SetLineBreak("\n");
    node.Accept(&printer);
    return printer.Str();
}

/*! "  KEY                      = value\n": the project file's keyword line. */
inline std::string line(unsigned int indent, const std::string & key, const std::string & value) {
    std::string k = key;
    if (k.size() < 24)
        k.resize(24, ' ');
    return std::string(indent, ' ') + k + " = " + value + "\n";
}

} // namespace condition_test

#endif // TESTS_MODEL_CONDITIONTESTSUPPORT_H
