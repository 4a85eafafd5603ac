/*
 * Reads and writes one block of keyword lines. Both read forms leave the splitting to forEachLine
 * and handle each keyword line in readLine, which can fetch the lines that follow through
 * nextLine. Reading adds to the present content, and a later value for the same keyword replaces
 * the earlier one. write takes parameters and functions from sorted maps, so they come out ordered
 * by name and not in the order they were read.
 */
#include "materials/ModelDataContainer.h"

#include <sstream>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/StringUtils.h"

#include "materials/MaterialFunctionUtils.h"

namespace MM {

namespace {
const char * const READ_LOCATION = "[ModelDataContainer::read]";
}


void ModelDataContainer::clear() {
    type.clear();
    parameters.clear();
    functions.clear();
}


bool ModelDataContainer::empty() const {
    // A type alone is not enough: a block with TYPE but no parameter or function counts as empty,
    // and write then leaves out the type too.
    return type.empty() || (parameters.empty() && functions.empty());
}


// The template can be defined here because only the two read methods below instantiate it.
template <typename NextLine>
void ModelDataContainer::readLine(const std::string & line, NextLine nextLine) {
    try {
        std::string keyword, value;
        if (!ZBL::split_keyword_value(line, keyword, value))
            throw ZBL::Exception(ZBL::FormatString("Expected keyword, got '%1'!").arg(line), READ_LOCATION);
        // Trimming comes before the empty test, so a value of blanks or a left-over CR counts as
        // missing.
        ZBL::trim(value, " \t\r");
        if (value.empty())
            throw ZBL::Exception(ZBL::FormatString("Missing value for keyword '%1'!").arg(keyword), READ_LOCATION);

        if (keyword == "TYPE") {
            type = value;
        }
        else if (keyword == "FUNCTION") {
            // The x values come first, then the y values. Both are fetched before the map is
            // touched, so a missing line leaves functions unchanged.
            std::string xdata, ydata;
            if (!nextLine(xdata) || !nextLine(ydata))
                throw ZBL::Exception(ZBL::FormatString("Error reading data for function '%1'.").arg(value),
                                     READ_LOCATION);
            if (functions.find(value) != functions.end())
                ZBL::message(ZBL::FormatString("Duplicate definition of function '%1' within model data block. "
                                               "Overwriting previous definition.\n").arg(value),
                             ZBL::MSG_PROGRESS, READ_LOCATION, 2);
            // operator[] creates the entry before the table is read, so the name stays in
            // functions when spline.read throws.
            ZBL::LinearSpline & spline = functions[value];
            try {
                spline.read(xdata, ydata);
            }
            catch (ZBL::Exception & ex) {
                throw ZBL::Exception(ex, ZBL::FormatString("Error reading data for function '%1'.").arg(value),
                                     READ_LOCATION);
            }
        }
        else {
            if (parameters.find(keyword) != parameters.end())
                ZBL::message(ZBL::FormatString("Duplicate definition of parameter '%1' within model data block. "
                                               "Overwriting previous definition.\n").arg(keyword),
                             ZBL::MSG_PROGRESS, READ_LOCATION, 2);
            parameters[keyword] = value;
        }
    }
    catch (ZBL::Exception & ex) {
        // Exceptions thrown inside the try block end up here too, so a bad table is reported with
        // the function name and this outer text.
        throw ZBL::Exception(ex, "Error reading model data!", READ_LOCATION);
    }
}


void ModelDataContainer::read(const std::string & data) {
    // In the text form the lines after FUNCTION are taken whatever they hold;
    // missing lines read as empty texts and the table read fails on them.
    forEachLine(data, [](const std::string &) { return false; },
                [this](const std::string & line, auto nextLine) { readLine(line, nextLine); });
}


void ModelDataContainer::read(const std::vector<std::string> & data) {
    // a FUNCTION line takes the next two elements
    forEachLine(data, [](const std::string & l) { return l.find("[MODEL]") != std::string::npos; },
                [this](const std::string & line, auto nextLine) { readLine(line, nextLine); });
}


void ModelDataContainer::write(std::ostream & out, unsigned int indent) const {
    if (empty())
        return;
    out << std::string(indent, ' ') << "[MODEL]\n";
    const std::string ind(indent + 2, ' ');
    writeKeywordPrefix(out, ind, 24, "TYPE") << type << '\n';
    for (const auto & p : parameters) {
        if (p.first.empty())
            continue;
        writeKeywordPrefix(out, ind, 24, p.first) << p.second << '\n';
    }
    for (const auto & f : functions) {
        if (f.first.empty())
            continue;
        writeFunctionBlock(out, ind, 24, f.second, f.first);
    }
}


std::string ModelDataContainer::parameter(const std::string & name) const {
    auto it = parameters.find(name);
    if (it == parameters.end())
        return std::string();
    return it->second;
}


void ModelDataContainer::readBinary(std::istream & /*in*/) {
}


void ModelDataContainer::writeBinary(std::ostream & /*out*/) const {
}

} // namespace MM
