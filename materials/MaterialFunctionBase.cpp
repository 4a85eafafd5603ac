/*
 * Reads and writes the text of a material function section, and the binary form of its model
 * blocks. A section mixes FUNCTION tables, which go into an array of splines passed in by the
 * caller, with model blocks, which are kept in the map modelData. Reading first takes the
 * "[MODEL]" blocks out of the text and then walks through the remaining keyword lines; a
 * SectionFormat supplies the keyword list, table count, messages and options that differ between
 * sections. Reading reports failure by exception, whereas writing a section logs the error and
 * sets the stream's failbit.
 */
#include "materials/MaterialFunctionBase.h"

#include <cstdint>
#include <ios>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>

#include "base/BinaryStream.h"
#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/LinearSpline.h"
#include "base/Message.h"
#include "base/StringUtils.h"

#include "materials/KeywordList.h"
#include "materials/MaterialFunctionUtils.h"
#include "materials/ModelBlockText.h"

namespace MM {

namespace {

const char * const EXTRACT_LOCATION = "[MaterialFunctionBase::extractModelData]";
const char * const READMODELS_LOCATION = "[MaterialFunctionBase::readModelsASCII]";
const char * const READBINARY_LOCATION = "[MaterialFunctionBase::readBinary]";

/*! Upper bound of the number of model blocks in the binary form; a section
    holds a handful, so a larger count can only come from damaged data. */
const std::size_t MAX_BINARY_MODEL_BLOCKS = 10000;
/*! Upper bound of the length of a model block key in the binary form. */
const unsigned int MAX_BINARY_KEY_LENGTH = 10000;

const char * const MODEL_HEADER = "[MODEL]";

} // namespace


MaterialFunctionBase::~MaterialFunctionBase() {
}


// Drops the model blocks only; the spline tables are arguments of the section methods and not
// touched here. The read methods add to the map without emptying it, so blocks of an earlier read
// stay unless this is called first.
void MaterialFunctionBase::clear() {
    modelData.clear();
}


// ---------------------------------------------------------------------------
// Model blocks
// ---------------------------------------------------------------------------

namespace {

/*! Reads one block, checks its TYPE and stores it (shared by both forms). */
template <typename Body>
void storeBlock(std::map<std::string, ModelDataContainer> & modelData, const Body & body,
                const std::string & bodyText, std::size_t number) {
    try {
        // The block is filled and checked as a local object, so a failed read leaves the map as it
        // was.
        ModelDataContainer block;
        block.read(body);
        if (block.type.empty())
            throw ZBL::Exception(ZBL::FormatString("Missing TYPE keyword in model data block:\n%1").arg(bodyText),
                                 EXTRACT_LOCATION);
        // A repeated type is not an error: the later block replaces the earlier one, with no more
        // than a progress message.
        if (modelData.find(block.type) != modelData.end())
            ZBL::message(ZBL::FormatString("Duplicate model parametrization block with type '%1' found. "
                                           "Overwriting first parameter block.\n").arg(block.type),
                         ZBL::MSG_PROGRESS, EXTRACT_LOCATION, 2);
        modelData[block.type] = block;
    }
    catch (ZBL::Exception & ex) {
        // The number counts from 1 in the order of the text, so that the message points to the
        // block at fault; the original exception is passed along as the cause.
        throw ZBL::Exception(ex, ZBL::FormatString("Error reading model parameter #%1.")
                             .arg(static_cast<unsigned long>(number)), EXTRACT_LOCATION);
    }
}

} // namespace


// Stores the blocks in modelData and returns the text ahead of the first header. Everything from
// that header on is left out of the result, so FUNCTION entries have to stand before the model
// blocks to be seen by readSection().
std::string MaterialFunctionBase::extractModelData(const std::string & data) {
    std::size_t pos = data.find(MODEL_HEADER);
    if (pos == std::string::npos)
        return data;

    std::vector<std::string> bodies;
    ZBL::explode_section(data.substr(pos), "MODEL", bodies);
    for (std::size_t i = 0; i < bodies.size(); ++i)
        storeBlock(modelData, bodies[i], bodies[i], i + 1);

    if (pos == 0)
        return std::string();
    // the remainder ends before the last character ahead of "[MODEL]" that is
    // neither blank nor tab: the line feed that ends the previous line
    std::size_t last = data.find_last_not_of(" \t", pos - 1);
    // Only blanks or tabs stand before the header, so there is no line to keep.
    if (last == std::string::npos)
        return std::string();
    // For "a = 1", a line feed, two blanks and "[MODEL]", pos is 8 and last is 5, the line feed;
    // the five characters "a = 1" are returned without it.
    return data.substr(0, last);
}


// Line-based counterpart of the text form, with the same split: blocks into the map, lines before
// the first header back to the caller.
std::vector<std::string> MaterialFunctionBase::extractModelData(const std::vector<std::string> & data) {
    std::vector<std::size_t> headers;
    for (std::size_t i = 0; i < data.size(); ++i)
        if (data[i].find(MODEL_HEADER) != std::string::npos)
            headers.push_back(i);
    if (headers.empty())
        return data;

    for (std::size_t k = 0; k < headers.size(); ++k) {
        std::size_t end = (k + 1 < headers.size()) ? headers[k + 1] : data.size();
        std::vector<std::string> block(data.begin() + static_cast<std::ptrdiff_t>(headers[k]),
                                       data.begin() + static_cast<std::ptrdiff_t>(end));
        // Needed only as the text quoted when the TYPE keyword is missing.
        std::string joined;
        for (const std::string & l : block)
            joined += l;
        storeBlock(modelData, block, joined, k + 1);
    }
    return std::vector<std::string>(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(headers.front()));
}


// Consumes exactly one line, the data line behind a MODEL keyword, so the caller's loop goes on
// with the line after it. At the end of the stream an empty line is passed on.
void MaterialFunctionBase::readModelsASCII(std::istream & in, const std::string & modelId) {
    std::string line;
    if (!std::getline(in, line))
        line.clear();
    readModelsASCII(line, modelId);
}


void MaterialFunctionBase::readModelsASCII(const std::string & line, const std::string & modelId) {
    // A warning only; the assignment at the end replaces the earlier block.
    if (modelData.find(modelId) != modelData.end())
        ZBL::message(ZBL::FormatString("Multiple definitions of model identifier '%1'!").arg(modelId),
                     ZBL::MSG_WARNING, READMODELS_LOCATION, -1);
    std::string text;
    // The one-line parameter forms are first rewritten as block text, so that ModelDataContainer
    // needs a single reader. SP_MODEL is matched anywhere in the id, so ids with something before
    // or after it take the same path. Other ids leave the text empty.
    if (modelId == "GAUSS")
        text = gaussModelText(line);
    else if (modelId.find("SP_MODEL") != std::string::npos)
        text = serialParallelModelText(line);
    ModelDataContainer block;
    block.read(text);
    // The key is the id from the MODEL line, whereas blocks found under a "[MODEL]" header are
    // filed under the type they contain.
    modelData[modelId] = block;
}


// The map is sorted by key, so the blocks come out in key order, whatever their order was when
// read.
void MaterialFunctionBase::writeModelData(std::ostream & out, unsigned int indent) const {
    for (const auto & m : modelData)
        m.second.write(out, indent);
}


// ---------------------------------------------------------------------------
// Binary form of the model blocks
// ---------------------------------------------------------------------------

// The block count has the width of the size type (8 bytes in a 64-bit
// program), in the machine's byte order. Data with a 4-byte count is not
// read: with at least one block, the first key length lands in the upper half
// of the count, which makes it far larger than the bound and is refused.
void MaterialFunctionBase::readBinary(std::istream & in) {
    std::size_t count = 0;
    in.read(reinterpret_cast<char *>(&count), sizeof(count));
    if (!in)
        throw ZBL::Exception("Error reading number of model blocks from binary stream.", READBINARY_LOCATION);
    // Checked before the loop, so that a damaged count cannot drive up to that many reads and map
    // entries.
    if (count > MAX_BINARY_MODEL_BLOCKS)
        throw ZBL::Exception(ZBL::FormatString("Invalid number of model blocks (%1) in binary data.")
                             .arg(std::to_string(count)), READBINARY_LOCATION);
    for (std::size_t i = 0; i < count; ++i) {
        std::string key;
        ZBL::read_string_binary(in, key, MAX_BINARY_KEY_LENGTH);
        if (!in)
            throw ZBL::Exception("Error reading model block key from binary stream.", READBINARY_LOCATION);
        ModelDataContainer block;
        block.readBinary(in);
        if (!in)
            throw ZBL::Exception("Error reading model block from binary stream.", READBINARY_LOCATION);
        // Blocks are added one by one: if a later block fails, the earlier ones are already in the
        // map, and an equal key is overwritten.
        modelData[key] = block;
    }
}


void MaterialFunctionBase::writeBinary(std::ostream & out) const {
    // The type has to stay the same as that of the count in readBinary(), since the raw bytes are
    // written; so does the order of key, then block.
    const std::size_t count = modelData.size();
    out.write(reinterpret_cast<const char *>(&count), sizeof(count));
    for (const auto & m : modelData) {
        ZBL::write_string_binary(out, m.first);
        m.second.writeBinary(out);
    }
}


// ---------------------------------------------------------------------------
// Shared text rules of the sections
// ---------------------------------------------------------------------------

namespace {

/*! Splits and checks a keyword line of a section body. */
void splitSectionLine(const std::string & line, std::string & keyword, std::string & value,
                      const char * location) {
    if (!ZBL::split_keyword_value(line, keyword, value))
        throw ZBL::Exception(ZBL::FormatString("Expected keyword, got '%1'!").arg(line), location);
    // Lines of files with Windows line ends still carry a carriage return here, which would
    // otherwise become part of the function id and spoil its lookup.
    ZBL::trim(value, " \t\r");
    if (value.empty())
        throw ZBL::Exception(ZBL::FormatString("Missing value for keyword '%1'!").arg(keyword), location);
}

/*! Reads a FUNCTION block's two lines into the table of its id; an unknown id
    is only a warning. */
void readFunctionBlock(const std::string & id, const std::string & xdata, const std::string & ydata,
                       ZBL::LinearSpline * tables, const char * functionsEnum, unsigned int tableCount,
                       const char * location) {
    if (!KeywordList::KeywordExists(functionsEnum, id)) {
        ZBL::message("Unknown function type '" + id + "'.", ZBL::MSG_WARNING, location, 3);
        return;
    }
    int index = KeywordList::Enumeration(functionsEnum, id);
    // The keyword list may know more functions than the section has text tables. With a count of
    // 2, index 2 is refused here, which keeps the read below inside the array.
    if (index < 0 || static_cast<unsigned int>(index) >= tableCount) {
        ZBL::message("Unknown function type '" + id + "'.", ZBL::MSG_WARNING, location, 3);
        return;
    }
    try {
        tables[index].read(xdata, ydata);
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, ZBL::FormatString("Error reading data for function '%1'.").arg(id), location);
    }
}

} // namespace


// The array behind tables must hold at least format.textTableCount splines, indexed by the ids of
// format.functionsEnum. Tables whose function does not occur in the data are left unchanged.
void MaterialFunctionBase::readSection(const std::vector<std::string> & data, ZBL::LinearSpline * tables,
                                       const SectionFormat & format) {
    const char * loc = format.readLocation;
    try {
        std::vector<std::string> lines = extractModelData(data);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string keyword, value;
            splitSectionLine(lines[i], keyword, value, loc);
            if (keyword == "FUNCTION") {
                // The keyword line and its two data lines must all be there: in 10 lines, i = 7 is
                // the last valid position, while i = 8 leaves two lines and throws. As i is below
                // the size, the subtraction cannot wrap.
                if (lines.size() - i < 3)
                    throw ZBL::Exception(ZBL::FormatString("Error reading data for function '%1'.").arg(value), loc);
                const std::string & xdata = lines[i + 1];
                const std::string & ydata = lines[i + 2];
                // Skips the data lines even when the function id turns out to be unknown;
                // otherwise they would be taken for keyword lines and end the read with an
                // exception.
                i += 2;
                readFunctionBlock(value, xdata, ydata, tables, format.functionsEnum, format.textTableCount, loc);
            }
            else if (keyword == "MODEL" && format.modelKeyword) {
                if (i + 1 >= lines.size())
                    throw ZBL::Exception(ZBL::FormatString("Error reading data for function '%1'.").arg(value), loc);
                readModelsASCII(lines[i + 1], value);
                ++i;
            }
            else {
                // Skips this one line and carries on, so a keyword not in use here does not make
                // the section unreadable.
                ZBL::message(ZBL::FormatString("Invalid or deprecated keyword '%1' in this section!").arg(keyword),
                             ZBL::MSG_WARNING, loc, 3);
            }
        }
    }
    catch (ZBL::Exception & ex) {
        // Puts the section's closing message on top of the detailed cause. Exceptions of other
        // types pass through unchanged.
        throw ZBL::Exception(ex, format.closingMessage, loc);
    }
}


void MaterialFunctionBase::readSection(const std::string & data, ZBL::LinearSpline * tables,
                                       const SectionFormat & format) {
    const char * loc = format.readLocation;
    try {
        // The model blocks must be taken out first, since their lines are not meant for the
        // keyword loop below.
        std::istringstream in(extractModelData(data));
        std::string line;
        while (std::getline(in, line)) {
            std::string keyword, value;
            splitSectionLine(line, keyword, value, loc);
            if (keyword == "FUNCTION") {
                // the two lines are taken whatever they hold; missing lines
                // are empty and make the table read fail
                std::string xdata, ydata;
                if (!std::getline(in, xdata))
                    xdata.clear();
                if (!std::getline(in, ydata))
                    ydata.clear();
                readFunctionBlock(value, xdata, ydata, tables, format.functionsEnum, format.textTableCount, loc);
            }
            else if (keyword == "MODEL" && format.modelKeyword) {
                // Reads the data line from the same stream, which moves the loop past it; the
                // line-based form has to advance its index for this.
                readModelsASCII(in, value);
            }
            else {
                ZBL::message(ZBL::FormatString("Invalid or deprecated keyword '%1' in this section!").arg(keyword),
                             ZBL::MSG_WARNING, loc, 3);
            }
        }
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, format.closingMessage, loc);
    }
}


namespace {

/*! Restores a stream's number format when it goes out of scope. */
class StreamFormatGuard {
public:
    // Saves the settings at construction, so the guard has to be created before the format is
    // changed. It keeps a reference, so the stream must outlive it.
    explicit StreamFormatGuard(std::ostream & out)
        : m_out(out), m_precision(out.precision()), m_flags(out.flags()) {}
    ~StreamFormatGuard() {
        m_out.precision(m_precision);
        m_out.flags(m_flags);
    }
private:
    std::ostream &          m_out;
    std::streamsize         m_precision;
    std::ios_base::fmtflags m_flags;
};

} // namespace


// Writes header, tables and model blocks in the layout that readSection() expects, with the model
// blocks last. Errors do not leave this method as exceptions of the section itself; the caller has
// to check the stream state afterwards.
void MaterialFunctionBase::writeSection(std::ostream & out, unsigned int indent, int direction, bool writeEmpty,
                                        const ZBL::LinearSpline * tables, const SectionFormat & format) const {
    try {
        bool anyTable = false;
        for (unsigned int i = 0; i < format.textTableCount; ++i)
            if (!tables[i].empty())
                anyTable = true;
        // A section without content is left out completely, header included, unless empty entries
        // are asked for.
        if (!anyTable && modelData.empty() && !writeEmpty)
            return;

        out << '\n' << std::string(indent, ' ') << '[' << format.sectionKeyword;
        if (format.transport) {
            // Transport sections exist once per direction, and the suffix tells them apart: a
            // keyword X becomes "[X]", "[X_V]" or "[X_W]". Other sections ignore the direction.
            switch (direction) {
                case 0: out << "]"; break;
                case 1: out << "_V]"; break;
                case 2: out << "_W]"; break;
                default:
                    throw ZBL::Exception("Invalid material transport direction type!", format.writeLocation);
            }
        }
        else
            out << "]";
        out << '\n';

        StreamFormatGuard guard(out);
        out.precision(12);
        // With neither fixed nor scientific set, the precision means 12 significant digits, so
        // small and large values keep the same relative accuracy; under fixed it would count
        // decimals.
        out.unsetf(std::ios_base::floatfield);
        const std::string ind(indent + 2, ' ');
        for (unsigned int i = 0; i < format.textTableCount; ++i) {
            // The table index is also the id in the keyword list, the same relation that reading
            // uses to find the table.
            const char * id = KeywordList::Keyword(format.functionsEnum, static_cast<int>(i));
            if (!tables[i].empty())
                writeFunctionBlock(out, ind, 24, tables[i], id);
            else if (writeEmpty) {
                // An unset table still gets two data lines, because the reader takes the two lines
                // after FUNCTION whatever they hold.
                writeKeywordPrefix(out, ind, 24, "FUNCTION") << id << '\n';
                out << ind << "0\n" << ind << "0\n";
            }
        }
        out << '\n';
        // the model blocks' tables are written with the same precision, so
        // that saving a material does not round them
        if (format.writeModelBlocks)
            writeModelData(out, indent + 2);
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, format.writeLocation, format.writeErrorLevel);
        // Marks the failure for the caller. By now the guard has already restored the number
        // format, as it was destroyed when the exception left the try block.
        out.setstate(std::ios_base::failbit);
    }
}

} // namespace MM
