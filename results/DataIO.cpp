// The result-file container: construction, the whole read and the header
// readers of both versions and both forms.

#include "results/DataIO.h"

#include <cstring>
#include <istream>

#include "base/BinaryStream.h"
#include "base/Exception.h"
#include "base/FileHeader.h"
#include "base/FileReader.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/NotificationHandler.h"
#include "base/StringUtils.h"
#include "results/BinaryRecords.h"
#include "results/TextFields.h"

namespace DATAIO {

namespace {

// The first word tells the binary form from the text form, the second is the same for both. The
// first character lands in the lowest byte, so "Q6OB" becomes 0x424F3651.
const std::uint32_t MAGIC_BINARY = binary_records::magicWord("Q6OB");
const std::uint32_t MAGIC_TEXT = binary_records::magicWord("Q6OA");
const std::uint32_t MAGIC_SECOND = binary_records::magicWord("ZIZ!");

/// Version-5 files are told by their first bytes.
const std::size_t V5_ID_SIZE = 40;
const char * const V5_ID_TEXT = "Morvena 5 Output file";

// A text shorter than the prefix compares unequal, so short lines need no length check by the
// caller.
bool startsWith(const std::string & s, const char * prefix) {
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

/// Reads a counted (version 6) or terminated (version 5) text; a failure of
/// any kind becomes a new exception whose text is \a prefix followed by the
/// failure's text.
void readGuardedString(std::istream & in, std::string & text, unsigned int maxLength, bool terminated,
                       const char * prefix, const char * functionId)
{
    // Catching std::exception also turns failures of the standard library, such as a failed
    // allocation, into ZBL::Exception, the type the header readers catch to add their own context.
    try {
        if (terminated)
            ZBL::read_string_binary_with_termination_character(in, text, maxLength);
        else
            ZBL::read_string_binary(in, text, maxLength);
    }
    catch (std::exception & ex) {
        throw ZBL::Exception(std::string(prefix) + ex.what(), functionId);
    }
}

void readGuardedIndices(std::istream & in, std::vector<std::uint32_t> & indices, const char * functionId) {
    try {
        ZBL::read_vector_binary(in, indices, DataIO::MAX_INDICES);
    }
    catch (std::exception & ex) {
        throw ZBL::Exception(std::string("Error reading element/sides numbers vector: ") + ex.what(), functionId);
    }
}

/// The unsigned integers at the start of \a text, up to the first item that is none.
void readIndexList(const std::string & text, std::vector<std::uint32_t> & indices) {
    // Each successful parse returns the place where the next one starts, and null ends the loop.
    // Entries of an earlier list are dropped even when the text holds no number.
    indices.clear();
    const char * p = text.data();
    const char * const end = p + text.size();
    std::uint32_t v = 0;
    while ((p = text_fields::parseUnsigned32(p, end, v)) != nullptr)
        indices.push_back(v);
}

// Numbers from a file are checked before the cast, so -1 or 7 becomes UNKNOWN instead of a value
// the enum does not list. The two functions below follow the same rule.
DataIO::OutputType outputTypeFromInt(std::int32_t v) {
    return (v >= 0 && v <= 3) ? static_cast<DataIO::OutputType>(v) : DataIO::OutputType::UNKNOWN;
}
DataIO::SpaceType spaceTypeFromInt(std::int32_t v) {
    return (v >= 0 && v <= 3) ? static_cast<DataIO::SpaceType>(v) : DataIO::SpaceType::UNKNOWN;
}
DataIO::TimeType timeTypeFromInt(std::int32_t v) {
    return (v >= 0 && v <= 3) ? static_cast<DataIO::TimeType>(v) : DataIO::TimeType::UNKNOWN;
}

/// Position of the first of the three words that \a text holds; 3 for none.
int firstWordFound(const std::string & text, const char * const (&words)[3]) {
    // The search is case-sensitive and finds a word anywhere in the text. If several words occur,
    // the order of the array decides, not their order in the text: for the space types, "INTEGRAL
    // MEAN" gives 1 because MEAN is tried first.
    for (int k = 0; k < 3; ++k)
        if (text.find(words[k]) != std::string::npos)
            return k;
    return 3;
}

} // namespace


DataIO::DataIO() {
    // Takes the defaults from clear(), so a new object and a reset one agree in the members set
    // there.
    clear();
}


DataIO::~DataIO() {
    closeFile();
}


// Runs in the constructor and before each header is read. Header readers rely on the values set
// here for keywords a file leaves out, and on DF_UNKNOWN staying in place when they cannot
// determine a format.
void DataIO::clear() {
    filename.clear();
    isBinary = true;
    indices.clear();
    type = OutputType::UNKNOWN;
    projectFileName.clear();
    quantity.clear();
    quantityKeyword.clear();
    spaceType = SpaceType::UNKNOWN;
    timeType = TimeType::UNKNOWN;
    valueUnit.clear();
    timeUnit.clear();
    geoFileName.clear();
    geoFileHash = 0;
    startYear = -10000;
    timePoints.clear();
    minGridIndex = {{-1, -1, -1}};
    maxGridIndex = {{-1, -1, -1}};
    nValues = 0;
    values.clear();
    // Swapping with an empty temporary releases the memory of the series, whereas vector::clear()
    // would keep the capacity.
    std::vector<double>().swap(seriesValues);
    valueLines.clear();
    closeFile();
    fileSize = 0;
    m_dataFormat = DF_UNKNOWN;
    geometry.reset();
}


DataIO::OutputType DataIO::outputTypeFromText(const std::string & text) {
    // The position of a word is cast to the enum, so the order must match the enumerators' values,
    // which are also the numbers stored in binary files. The same holds for the space and time
    // words below.
    static const char * const WORDS[] = { "FIELD", "FLUX", "REFERENCE" };
    return static_cast<OutputType>(firstWordFound(text, WORDS));
}


DataIO::SpaceType DataIO::spaceTypeFromText(const std::string & text) {
    static const char * const WORDS[] = { "SINGLE", "MEAN", "INTEGRAL" };
    return static_cast<SpaceType>(firstWordFound(text, WORDS));
}


DataIO::TimeType DataIO::timeTypeFromText(const std::string & text) {
    static const char * const WORDS[] = { "NONE", "MEAN", "INTEGRAL" };
    return static_cast<TimeType>(firstWordFound(text, WORDS));
}


// Reads the header first and then, unless headerOnly is set, the values. Binary data continues on
// the stream the header reader left open; text data is read by file name, since that stream is
// closed by then. Failures travel up as nested ZBL::Exceptions that gain context at each level.
void DataIO::read(const ZBL::Path & fileName, bool headerOnly, ZBL::NotificationHandler * notification) {
    const char * const FUNC_ID = "[DataIO::read]";
    try {
        std::ifstream in;
        openAndReadHeader(fileName, in, notification);
        if (headerOnly)
            return;
        // Files before version 6 get one more level of error text here and need their material
        // references converted after the data has been read.
        if (majorFileVersion < 6) {
            try {
                if (isBinary)
                    readBinaryData(in, notification);
                else
                    readASCIIData(fileName, notification);
            }
            catch (ZBL::Exception & ex) {
                throw ZBL::Exception(ex, isBinary ? "Error on reading binary content from file."
                                                  : "Error on reading ASCII content from file.", FUNC_ID);
            }
            materialIdsToPositions();
        }
        else if (isBinary) {
            readBinaryData(in, notification);
        }
        else {
            readASCIIData(fileName, notification);
        }
        if (notification != nullptr)
            notification->notify(1.0);
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, ZBL::FormatString("Error reading DataIO file '%1'").arg(fileName), FUNC_ID);
    }
}


// Replaces the material ID in each element by the material's position in the table. With materials
// of IDs 7, 12 and 30, an element holding 12 ends up with 1. This may run only once per geometry,
// as a second pass would take the positions for IDs. Without a geometry there is nothing to
// convert.
void DataIO::materialIdsToPositions() {
    if (!geometry)
        return;
    const std::vector<GeoFile::Material> & materials = geometry->materials;
    for (std::size_t p = 0; p < geometry->elements.size(); ++p) {
        GeoFile::Element & e = geometry->elements[p];
        std::size_t m = 0;
        // A linear search; if two materials share an ID, the first one wins. Reaching the table's
        // size means the ID was not found.
        while (m < materials.size() && materials[m].id != e.material)
            ++m;
        if (m < materials.size()) {
            e.material = static_cast<std::uint32_t>(m);
        }
        else {
            // An unknown ID does not stop the read: it is reported as a warning and the element
            // falls back to position 0.
            ZBL::message(ZBL::FormatString("Error in geometry data, element #%1 references material with ID #%2, "
                                           "which does not exist in materials table.\n")
                             .arg(static_cast<unsigned long long>(p)).arg(e.material),
                         ZBL::MSG_WARNING, "[DataIO::read]", -1);
            e.material = 0;
        }
    }
}


// Finds out version and form of the file, then hands over to one of three header readers. On
// return a binary file's stream stands behind the header, while a text file's stream is closed.
void DataIO::openAndReadHeader(const ZBL::Path & fileName, std::ifstream & in,
                               ZBL::NotificationHandler * notification)
{
    const char * const FUNC_ID = "[DataIO::openAndReadHeader]";
    if (!fileName.isValid())
        throw ZBL::Exception("No filename or invalid file path given.", FUNC_ID);
    if (!fileName.exists())
        throw ZBL::Exception(ZBL::FormatString("File '%1' doesn't exist.").arg(fileName), FUNC_ID);
    // Comes after the path checks, so an invalid or missing path leaves the previous contents
    // untouched. From here on a failure leaves the object without them.
    clear();
    in.open(fileName.str(), std::ios::in | std::ios::binary);
    if (!in.good())
        throw ZBL::Exception(ZBL::FormatString("Cannot open file '%1'").arg(fileName), FUNC_ID);
    try {
        in.seekg(0, std::ios::end);
        // tellg gives -1 on failure, which is stored as a size of 0.
        const std::streamoff size = in.tellg();
        fileSize = size > 0 ? static_cast<std::int64_t>(size) : 0;
        in.seekg(0, std::ios::beg);
        dataOffset = 0;

        bool versionSix = true;
        std::string sixReason;     // why a file with a version-6 first magic word is none
        try {
            bool binary = true;
            int major = 0;
            int minor = 0;
            ZBL::Version::read(in, MAGIC_BINARY, MAGIC_SECOND, MAGIC_TEXT, MAGIC_SECOND, binary, major, minor);
            isBinary = binary;
            majorFileVersion = major;
            minorFileVersion = minor;
        }
        catch (const ZBL::Exception & e) {
            // A failed version-6 read is no error yet, because the file may still be version 5.
            // The flags are cleared before seeking, since seekg has no effect on a stream whose
            // fail bit is set.
            versionSix = false;
            in.clear();
            in.seekg(0, std::ios::beg);
            char first[5] = {};
            in.read(first, 4);
            // The buffer is zero-filled, so a file of fewer than four bytes still gives a defined
            // word; the gcount test below then rules it out.
            const std::uint32_t word = binary_records::u32At(first, 0);
            // A file that starts with a version-6 word claims to be one, so its own error text is
            // kept and reported in place of the general "not recognized" message.
            if (in.gcount() == 4 && (word == MAGIC_TEXT || word == MAGIC_BINARY))
                sixReason = e.what();
        }
        catch (...) {
            // Other exception types carry no text to keep, but the file still gets its version-5
            // test.
            versionSix = false;
        }

        if (!versionSix) {
            // a version-5 file starts with its identification text
            in.clear();
            in.seekg(0, std::ios::beg);
            char id[V5_ID_SIZE] = {};
            in.read(id, V5_ID_SIZE);
            // The text ends at the first zero byte and takes at most 39 of the 40 bytes, so an
            // identification without a terminator cannot run past the buffer.
            const std::string text(id, strnlen(id, V5_ID_SIZE - 1));
            // The identification may stand anywhere in these characters, so a leading comment sign
            // does no harm.
            if (text.find(V5_ID_TEXT) == std::string::npos)
                throw ZBL::Exception(sixReason.empty() ? std::string("File format not recognized!") : sixReason,
                                     FUNC_ID);
            majorFileVersion = 5;
            minorFileVersion = 0;
            // Only the first 39 characters are searched for the binary mark; without it the file
            // is read as text.
            isBinary = text.find("- binary") != std::string::npos;
            if (isBinary) {
                in.clear();
                // The binary header starts right behind the fixed-size identification, however
                // short the text in it is.
                in.seekg(static_cast<std::streamoff>(V5_ID_SIZE), std::ios::beg);
            }
        }

        if (isBinary) {
            try {
                if (versionSix)
                    readBinaryHeader(in);
                else
                    readBinaryHeaderPreV6(in);
            }
            catch (ZBL::Exception & ex) {
                throw ZBL::Exception(ex, "Error on reading binary header from file.", FUNC_ID);
            }
        }
        else {
            // The text header is read through FileReader, which opens the file by name, so this
            // stream is no longer needed.
            in.close();
            try {
                readASCIIHeader(fileName, notification);
            }
            catch (ZBL::Exception & ex) {
                throw ZBL::Exception(ex, "Error on reading ASCII header from file.", FUNC_ID);
            }
        }
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, ZBL::FormatString("Error reading DataIO file '%1'").arg(fileName), FUNC_ID);
    }
    // Set only after the header was read in full; after a failure the name stays empty from
    // clear().
    filename = fileName;
}


// Reads the version-6 fields in file order. The file states the data offset and the number of
// values up front, and both are compared at the end with what reading the header has produced,
// which exposes a header that was cut or misread.
void DataIO::readBinaryHeader(std::istream & in) {
    const char * const FUNC_ID = "[DataIO::readBinaryHeader]";
    using binary_records::readI32;
    using binary_records::readU32;
    try {
        // Fixed-size fields are read unguarded: after a short read the
        // stream has failed and the index list read below reports it.
        std::int32_t offsetField = 0;
        std::int32_t countField = 0;
        // readI32 leaves its argument unchanged on a short read, so 3 is what the conversion then
        // gets.
        std::int32_t v = 3;
        readI32(in, offsetField);
        readI32(in, countField);
        readI32(in, v);
        type = outputTypeFromInt(v);
        readGuardedString(in, projectFileName, MAX_PATH_LENGTH, false,
                          "Error reading PROJECT_FILE property in header: ", FUNC_ID);
        std::string geoFile;
        readGuardedString(in, geoFile, MAX_PATH_LENGTH, false, "Error reading GEO_FILE property in header: ", FUNC_ID);
        geoFileName = geoFile;
        readU32(in, geoFileHash);
        binary_records::readPlain(in, created);
        readGuardedString(in, quantity, MAX_QUANTITY_LENGTH, false,
                          "Error reading QUANTITY property in header: ", FUNC_ID);
        readGuardedString(in, quantityKeyword, MAX_QUANTITY_LENGTH, false,
                          "Error reading QUANTITY_KW property in header: ", FUNC_ID);
        readBinaryTypesAndUnits(in, false, FUNC_ID);
        readI32(in, startYear);
        readGuardedIndices(in, indices, FUNC_ID);

        // SINGLE stores one value per index at each time point; any other space type stores one in
        // total. With 12 indices, SINGLE gives 12 and MEAN gives 1.
        nValues = spaceType != SpaceType::SINGLE ? 1u : static_cast<std::uint32_t>(indices.size());
        // With more than one value the format stays DF_UNKNOWN here, because this header holds no
        // geometry to derive it from.
        if (nValues == 1 || type == OutputType::REFERENCE)
            m_dataFormat = DF_2D;
        // The index list is the last header field, so the position now is where the data begins.
        dataOffset = static_cast<std::int64_t>(in.tellg());

        if (static_cast<std::int64_t>(nValues) != countField)
            throw ZBL::Exception(ZBL::FormatString("Number of values in data section %1  defined at header start does "
                                                   "not match number of values computed from INDICES and "
                                                   "SPACE_TYPE = %2.").arg(countField).arg(nValues), FUNC_ID);
        if (dataOffset != offsetField)
            throw ZBL::Exception("Data section offset defined at header start does not match file offset after "
                                 "reading header section.", FUNC_ID);
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, "Error reading binary header.", FUNC_ID);
    }
}


// Collects the lines up to the index line, evaluates the keywords, and for version 5 also parses
// the geometry tables embedded between the two. A version-6 header has no tables, so its format
// stays open unless it is DF_2D.
void DataIO::readASCIIHeader(const ZBL::Path & fileName, ZBL::NotificationHandler * notification) {
    const char * const FUNC_ID = "[DataIO::readASCIIHeader]";
    const bool versionFive = majorFileVersion <= 5;
    std::vector<std::string> lines;
    std::vector<std::string> markers;
    // The line that ends the header carries a different keyword in each version.
    if (versionFive) {
        markers.push_back("ELEMENTS");
        markers.push_back("SIDES");
    }
    else {
        markers.push_back("INDICES");
    }
    std::int64_t pos = -1;
    try {
        pos = ZBL::FileReader::readAll(fileName, lines, markers, 0, notification);
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, "Error reading geometry file.", FUNC_ID);
    }
    if (pos == -1)
        throw ZBL::Exception("Error reading geometry file.", FUNC_ID);
    // Position behind the index line, where the value section is read from later.
    dataOffset = pos;

    // The number of lines stands for "no table found"; the version-5 part below then erases all
    // lines.
    std::size_t tableLine = lines.size();
    for (std::size_t li = 0; li < lines.size(); ++li) {
        // "#" is trimmed along with the blanks, so a keyword behind a comment sign is still
        // evaluated.
        const std::string line = ZBL::trim_copy(lines[li], " \t#\n\r");
        if (line.empty())
            continue;
        const std::string::size_type eq = line.find('=');
        // Lines without "=" are skipped, but a TABLE line ends the keywords. In version 5 the loop
        // therefore stops before the index line, which is evaluated separately below.
        if (eq == std::string::npos) {
            if (startsWith(line, "TABLE")) {
                tableLine = li;
                break;
            }
            continue;
        }
        // Nothing follows "=", so the member keeps the value clear() gave it.
        if (eq + 1 >= line.size())
            continue;
        // the character right after "=" separates; the value follows it
        const std::string value = eq + 2 < line.size() ? line.substr(eq + 2) : std::string();
        // Keywords are compared as prefixes, so a longer one must be tested before the one it
        // begins with: GEO_FILE_HASH before GEO_FILE and QUANTITY_KW before QUANTITY. In "QUANTITY
        // = Temperature" the "=" is at 9 and the value starts at 11.
        if (startsWith(line, "TYPE")) {
            type = outputTypeFromText(value);
        }
        else if (startsWith(line, "PROJECT_FILE")) {
            projectFileName = value;
        }
        else if (startsWith(line, "GEO_FILE_HASH")) {
            // The line itself is trimmed already; this removes further blanks between the
            // separator and the number.
            const std::string v = ZBL::trim_copy(value, " \t\r");
            if (v.empty())
                throw ZBL::Exception("Missing value for GEO_FILE_HASH keyword.", FUNC_ID);
            try {
                geoFileHash = ZBL::string2val<unsigned int>(v);
            }
            catch (ZBL::Exception & ex) {
                throw ZBL::Exception(ex, "Invalid value for GEO_FILE_HASH keyword.", FUNC_ID);
            }
        }
        else if (startsWith(line, "GEO_FILE")) {
            geoFileName = value;
        }
        else if (startsWith(line, "CREATED")) {
            createdText = value;
        }
        else if (startsWith(line, "QUANTITY_KW")) {
            quantityKeyword = value;
        }
        else if (startsWith(line, "QUANTITY")) {
            quantity = value;
        }
        else if (startsWith(line, "SPACE_TYPE")) {
            spaceType = spaceTypeFromText(value);
        }
        else if (startsWith(line, "TIME_TYPE")) {
            timeType = timeTypeFromText(value);
        }
        else if (startsWith(line, "VALUE_UNIT")) {
            valueUnit = value;
        }
        else if (startsWith(line, "TIME_UNIT")) {
            timeUnit = value;
        }
        else if (startsWith(line, "START_YEAR")) {
            const std::string v = ZBL::trim_copy(value, " \t\r");
            if (v.empty())
                throw ZBL::Exception("Missing value for START_YEAR keyword.", FUNC_ID);
            try {
                startYear = ZBL::string2val<int>(v);
            }
            catch (ZBL::Exception & ex) {
                throw ZBL::Exception(ex, "Invalid value for START_YEAR keyword.", FUNC_ID);
            }
        }
        else if (startsWith(line, "ELEMENTS") || startsWith(line, "SIDES") || startsWith(line, "INDICES")) {
            const std::string v = ZBL::trim_copy(value, " \t\r");
            if (v.empty())
                throw ZBL::Exception("Missing value for ELEMENTS|SIDES|INDICES keyword.", FUNC_ID);
            readIndexList(v, indices);
            break;
        }
    }

    // Final for version 6. Version 5 repeats the computation once its index line has been read.
    nValues = spaceType != SpaceType::SINGLE ? 1u : static_cast<std::uint32_t>(indices.size());

    if (versionFive) {
        // the geometry tables follow the keyword lines, the index line ends the header
        const std::string indexLine = lines.empty() ? std::string() : lines.back();
        // The last line collected has to be the index line; without "=" it cannot be one, for
        // instance when the header is cut off.
        const std::string::size_type eq = indexLine.find('=');
        if (eq == std::string::npos)
            throw ZBL::Exception("Missing = character in last line of geometry header.", FUNC_ID);
        readIndexList(eq + 2 < indexLine.size() ? indexLine.substr(eq + 2) : std::string(), indices);
        nValues = spaceType != SpaceType::SINGLE ? 1u : static_cast<std::uint32_t>(indices.size());
        // Leaves just the geometry tables. Of 40 lines with the first TABLE at 10, erasing 0 to 9
        // keeps 30, and dropping the index line at the end passes 29 to the parser.
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(tableLine));
        if (!lines.empty())
            lines.pop_back();
        // Files of one value per time point may come without geometry
        // (our own writer leaves it out for them); all others need it.
        if (!lines.empty() || (nValues != 1 && type != OutputType::REFERENCE)) {
            geometry.reset(new GeoFile);
            geometry->majorFileVersion = 5;
            try {
                // Thrown inside the try block so that missing tables are reported with the same
                // outer text as damaged ones.
                if (lines.empty())
                    throw ZBL::Exception("Missing geometry tables.", "[GeoFile::parseGeometryData]");
                geometry->parseGeometryData(lines);
            }
            catch (ZBL::Exception & ex) {
                // Brings the progress to its end before the exception leaves.
                if (notification != nullptr)
                    notification->notify(1.0);
                throw ZBL::Exception(ex, "Error reading geometry section.", FUNC_ID);
            }
        }
    }

    // One value per time point needs no geometry to be classified, and REFERENCE output is treated
    // alike whatever its count. This test comes first because such files may have no geometry at
    // all.
    if (nValues == 1 || type == OutputType::REFERENCE) {
        m_dataFormat = DF_2D;
    }
    else if (geometry) {
        try {
            determineDataFormat(*geometry);
        }
        catch (ZBL::Exception & ex) {
            throw ZBL::Exception(ex, "Error in DataIO or embedded geometry data.", FUNC_ID);
        }
    }
}


// Shared by both binary headers, in which these four fields follow each other in the same order.
// Only the coding of the texts differs, terminated in version 5 and counted in version 6.
void DataIO::readBinaryTypesAndUnits(std::istream & in, bool terminated, const char * functionId) {
    std::int32_t v = 3;
    binary_records::readI32(in, v);
    spaceType = spaceTypeFromInt(v);
    // Set again so that a short read does not turn the space type's number into the time type.
    v = 3;
    binary_records::readI32(in, v);
    timeType = timeTypeFromInt(v);
    readGuardedString(in, valueUnit, MAX_UNIT_LENGTH, terminated,
                      "Error reading VALUE_UNIT property in header: ", functionId);
    readGuardedString(in, timeUnit, MAX_UNIT_LENGTH, terminated,
                      "Error reading TIME_UNIT property in header: ", functionId);
}


// Reads the version-5 fields in file order. There is no declared value count or data offset to
// compare with; the size of the geometry section and the closing HDR_END tag take over that check.
void DataIO::readBinaryHeaderPreV6(std::istream & in) {
    const char * const FUNC_ID = "[DataIO::readBinaryHeaderPreV6]";
    using binary_records::readI32;
    try {
        std::int32_t v = 3;
        readI32(in, v);
        type = outputTypeFromInt(v);
        readGuardedString(in, projectFileName, MAX_PATH_LENGTH, true,
                          "Error reading PROJECT_FILE property in header: ", FUNC_ID);
        // The time takes 32 bits in this version, so it is read into a variable of that size and
        // then assigned; reading into a wider one would swallow part of the next field.
        std::int32_t created32 = 0;
        readI32(in, created32);
        created = created32;
        readGuardedString(in, quantity, 1000, true, "Error reading QUANTITY property in header: ", FUNC_ID);
        readBinaryTypesAndUnits(in, true, FUNC_ID);

        std::int32_t geometrySize = 0;
        readI32(in, geometrySize);
        // The size counts from behind its own field: if that ends at 300 and the size is 5000, the
        // geometry must end at 5300.
        const std::int64_t expectedEnd = static_cast<std::int64_t>(in.tellg()) + geometrySize;
        // A geometry size of 0 is a file without geometry (one value per
        // time point, as our writer makes them).
        if (geometrySize != 0) {
            geometry.reset(new GeoFile);
            geometry->majorFileVersion = 5;
            try {
                geometry->readBinaryGeometryData(in);
            }
            catch (ZBL::Exception & ex) {
                throw ZBL::Exception(ex, "Error reading geometry data:\n", FUNC_ID);
            }
        }
        // Also holds for a size of 0, as nothing was read in between. On a stream that failed
        // earlier with the size still 0, both positions are -1, and the index read that follows
        // reports the failure.
        if (static_cast<std::int64_t>(in.tellg()) != expectedEnd)
            throw ZBL::Exception("[DataIO::readBinaryHeader]  Size mismatch in geometry section!", FUNC_ID);

        readGuardedIndices(in, indices, FUNC_ID);

        std::string endTag;
        try {
            ZBL::read_string_binary_with_termination_character(in, endTag, 100);
        }
        catch (std::exception &) {
            throw ZBL::Exception("Binary header data corrupt! Failed to read HDR_END tag.", FUNC_ID);
        }
        // The tag sits directly behind the index list, so any other text here means the fields
        // before it were read out of step.
        if (endTag != "HDR_END")
            throw ZBL::Exception("Binary header data corrupt!", FUNC_ID);

        nValues = spaceType != SpaceType::SINGLE ? 1u : static_cast<std::uint32_t>(indices.size());
        // Same rule as in the other header readers; with several values the embedded geometry
        // decides, and without one the format stays DF_UNKNOWN.
        if (nValues == 1 || type == OutputType::REFERENCE) {
            m_dataFormat = DF_2D;
        }
        else if (geometry) {
            try {
                determineDataFormat(*geometry);
            }
            catch (ZBL::Exception & ex) {
                throw ZBL::Exception(ex, "Error in DataIO or embedded geometry data.", FUNC_ID);
            }
        }
        // Taken after the tag, as the values start right behind it.
        dataOffset = static_cast<std::int64_t>(in.tellg());
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, "Error reading binary header (pre V6 version).", FUNC_ID);
    }
}

} // namespace DATAIO
