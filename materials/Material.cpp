/*
 * Loads a material from its text file into the Material object, prepares it for simulation and
 * writes it back. A read first clears the object, works out the format from the leading bytes,
 * splits the text into sections and hands them to the sub-objects for identification, storage and
 * transport, with base parameters placed line by line through KeywordList. Each successful read
 * ends in prepareCalculation(), which fills in a derived moisture content and works out which
 * balance equations the material supports. The direction code m_directions is shared by reading,
 * writing and preparation, and decides how many of the three transport slots count. Writing
 * composes the complete text in memory before the target file is replaced.
 */
#include "materials/Material.h"

#include <algorithm>
#include <ios>
#include <locale>
#include <sstream>

#include "base/CheckedMath.h"
#include "base/Constants.h"
#include "base/Exception.h"
#include "base/FileReader.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/MessageIndentor.h"
#include "base/Psat.h"
#include "base/SafeFileWriter.h"
#include "base/StringUtils.h"

#include "materials/KeywordList.h"
#include "materials/MaterialFunctionUtils.h"
#include "materials/MaterialVersionWords.h"

namespace MM {

namespace {

const char * const SECTIONS_ENUM = "Material::Sections";
const char * const SECTIONS_PRE_V6_ENUM = "Material::SectionsPreV6";

/*! Size of the binary header of a version-6 material file. */
const unsigned int HEADER_SIZE = 16;

// The position of a title equals its enumeration value, which lets readSections() index the split
// sections with S_ or SV5_ constants. MaxIndex() is inclusive, hence the <=. Keyword() throws for
// a value without entry, so the section enumerations must run from 0 without gaps.
std::vector<std::string> sectionTitles(bool preV6) {
    const char * list = preV6 ? SECTIONS_PRE_V6_ENUM : SECTIONS_ENUM;
    std::vector<std::string> titles;
    for (int i = 0; i <= KeywordList::MaxIndex(list); ++i)
        titles.push_back(KeywordList::Keyword(list, i));
    return titles;
}

// The two append() overloads let readSections() join sections without knowing whether it holds
// them as one text or as a list of lines. The text form adds no separator between the joined
// parts.
void append(std::string & target, const std::string & more) {
    target += more;
}

void append(std::vector<std::string> & target, const std::vector<std::string> & more) {
    target.insert(target.end(), more.begin(), more.end());
}

/*! Restores a stream's number format and locale when it goes out of scope. */
class StreamStateGuard {
public:
    // Captures the state on construction, so the guard must be created before the first change to
    // the stream. It keeps a reference, and the stream has to outlive it.
    explicit StreamStateGuard(std::ostream & out) :
        m_out(out), m_precision(out.precision()), m_flags(out.flags()), m_locale(out.getloc()) {}
    ~StreamStateGuard() {
        m_out.precision(m_precision);
        m_out.flags(m_flags);
        m_out.imbue(m_locale);
    }
private:
    std::ostream &          m_out;
    std::streamsize         m_precision;
    std::ios_base::fmtflags m_flags;
    std::locale             m_locale;
};

} // namespace


Material::Material() {
    clear();
}


Material::~Material() {
}


// Brings the object to the state before a read. A parameter with an empty name counts as not
// given, and the zeroed balance flags make usableForHygrothermal() return false until
// prepareCalculation() has run.
void Material::clear() {
    m_filePath.clear();
    m_directions = DIRECTIONS_NOT_READ;
    m_id = 0;
    m_flag1 = false;
    m_identification.clear();
    m_flag2 = false;
    for (ZBL::Parameter & p : m_paraStorage)
        p.clear();
    for (ZBL::Parameter & p : m_paraTransport)
        p.clear();
    for (ZBL::Parameter & p : m_paraMechanical)
        p.clear();
    m_thermalStorage.clear();
    m_moistureStorage.clear();
    for (int i = 0; i < 3; ++i) {
        m_moistureTransport[i].clear();
        m_thermalTransport[i].clear();
        m_airTransport[i].clear();
    }
    m_measuredData.clear();
    m_vaporContactResistance.clear();
    m_versionMajor = 0;
    m_versionMinor = 0;
    m_balanceEquationFlags = 0;
}


// ---------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------

void Material::read(const ZBL::Path & fname) {
    const char * const loc = "[Material::read]";
    ZBL::message(ZBL::FormatString("Reading material file '%1'.\n").arg(fname.isValid() ? fname.filename() : fname),
                 ZBL::MSG_PROGRESS, loc, 1);
    ZBL::MessageIndentor indentor;

    // Clearing comes before the file is opened, so after a failed open the object is empty and
    // does not hold the previous material.
    clear();
    ZBL::FileReader reader(fname, 4096);
    if (!reader.valid())
        throw ZBL::Exception(ZBL::FormatString("Cannot open file: '%1'").arg(fname), loc);

    m_filePath = fname;
    // The ID comes from the file name, not from the content. A result of 0 draws a warning but
    // does not stop the read, and files with the extension "mat" are exempt from it.
    m_id = ZBL::file_number_suffix(fname);
    if (m_id == 0 && fname.extension() != "mat")
        ZBL::message(ZBL::FormatString("Invalid format for material file, '<name>_xxx.m6' expected, with xxx as "
                                       "ID number. Filename was '%1'.").arg(m_filePath),
                     ZBL::MSG_WARNING, loc, 2);

    try {
        std::vector<unsigned char> header = reader.firstBytes(HEADER_SIZE);
        // A file saved by a text editor may begin with a UTF-8 byte-order
        // mark: the magic then follows the mark.
        unsigned int markLength = 0;
        if (ZBL::FileReader::getBOM(header) == 0) {
            markLength = ZBL::FileReader::BOMLength(0);
            // Reads the mark in addition to the header, then drops it, so that the offsets below
            // stay the same with and without a mark. With the three-byte UTF-8 mark, 19 bytes are
            // fetched, 16 remain, and the text later starts at byte 19.
            header = reader.firstBytes(HEADER_SIZE + markLength);
            header.erase(header.begin(), header.begin() + markLength);
        }
        const std::string magic(header.begin(), header.begin() + 4);
        bool preV6 = false;
        unsigned int textStart = 0;
        if (magic == "Q6MB") {
            // the binary material form is not supported
            throw ZBL::Exception(ZBL::FormatString("Cannot open file: '%1'").arg(fname), loc);
        }
        else if (magic == "Q6MA") {
            if (std::string(header.begin() + 4, header.begin() + 8) != "ZIZ!")
                throw ZBL::Exception("Wrong second magic number in V6 - ASCII material file!", loc);
            const char * bytes = reinterpret_cast<const char *>(header.data());
            // The header is laid out as bytes 0-3 first magic, 4-7 second magic, 8-11 major
            // version and 12-15 minor version. write() produces the same layout.
            m_versionMajor = decodeVersionWord(bytes + 8);
            m_versionMinor = decodeVersionWord(bytes + 12);
            textStart = HEADER_SIZE + markLength;
        }
        else {
            // A file without a known magic has no header at all. It is taken as the older text
            // format with the fixed version 5.6, and its text is read from byte 0.
            preV6 = true;
            m_versionMajor = 5;
            m_versionMinor = 6;
        }

        try {
            reader.readFirst(0, textStart, nullptr);
        }
        catch (ZBL::Exception & ex) {
            throw ZBL::Exception(ex, "Error opening material file (again) in ASCII mode.", loc);
        }
        std::vector<std::string> lines;
        // Swapping takes the lines over from the reader without copying them.
        lines.swap(reader.lines);

        if (preV6) {
            // skip leading empty and comment lines, and the "[MATERIAL]" line
            std::size_t first = 0;
            for (; first < lines.size(); ++first) {
                // Trimming changes the stored line, so a line of blanks counts as empty and an
                // indented ';' is still recognised as a comment. A file with nothing but such
                // lines ends in the exception below.
                ZBL::trim(lines[first], " \t\r");
                if (!lines[first].empty() && lines[first][0] != ';')
                    break;
            }
            if (first == lines.size())
                throw ZBL::Exception("Bad header in material file.", loc);
            if (lines[first].find("[MATERIAL]") != std::string::npos)
                ++first;
            lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
        }

        readASCII(lines, preV6);
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, ZBL::FormatString("Error reading material from file '%1'.").arg(m_filePath), loc);
    }
}


// Content is either one text or a list of lines per section, matching the two forms
// explode_sections() delivers. The vector is indexed by section value and, for the older format,
// is replaced by one in the current order, so callers must not use it with SV5_ indices
// afterwards.
template <typename Content>
void Material::readSections(std::vector<Content> & s, bool preV6) {
    if (preV6) {
        // map the sections of the older format onto the current ones
        if (!s[SV5_GENERAL].empty())
            s[SV5_PARAMETER] = s[SV5_GENERAL];
        // Sections without an older counterpart stay empty here. An older file therefore has no V
        // or W sections and ends up with direction code 0.
        std::vector<Content> v6(NUM_SECTIONS);
        v6[S_IDENTIFICATION] = s[SV5_IDENTIFICATION];
        v6[S_STORAGE_BASE_PARAMETERS] = s[SV5_PARAMETER];
        v6[S_THERMAL_STORAGE] = s[SV5_PCMMATERIAL];
        v6[S_MOISTURE_STORAGE] = s[SV5_MRC];
        v6[S_MOISTURE_TRANSPORT] = s[SV5_MOISTTRANS];
        v6[S_HEAT_TRANSPORT] = s[SV5_HEATTRANS];
        v6[S_AIR_TRANSPORT] = s[SV5_AIRTRANS];
        s.swap(v6);
    }

    if (preV6)
        m_identification.readASCIIPreV6Parameters(s[S_IDENTIFICATION]);
    else
        m_identification.read(s[S_IDENTIFICATION]);

    // a parameter line is placed by its keyword, whatever section holds it
    Content parameters = s[S_TRANSPORT_BASE_PARAMETERS];
    // The three sections are joined because readASCIIParameterFromLine() searches all three
    // keyword lists. This also covers older files, whose parameters of every kind arrive in the
    // storage section.
    append(parameters, s[S_STORAGE_BASE_PARAMETERS]);
    append(parameters, s[S_MECHANICAL_BASE_PARAMETERS]);
    readASCIIParameters(parameters);

    m_thermalStorage.read(s[S_THERMAL_STORAGE]);
    m_moistureStorage.read(s[S_MOISTURE_STORAGE]);

    // The code is the number of directions minus one: 0 for u, 1 for u and v, 2 for u, v and w.
    // One non-empty V section is enough to raise it to 1, and all three V models are then read,
    // even from empty sections.
    m_directions = 0;
    m_moistureTransport[0].read(s[S_MOISTURE_TRANSPORT]);
    m_thermalTransport[0].read(s[S_HEAT_TRANSPORT]);
    m_airTransport[0].read(s[S_AIR_TRANSPORT]);

    if (!s[S_MOISTURE_TRANSPORT_V].empty() || !s[S_HEAT_TRANSPORT_V].empty() || !s[S_AIR_TRANSPORT_V].empty()) {
        m_directions = 1;
        m_moistureTransport[1].read(s[S_MOISTURE_TRANSPORT_V]);
        m_thermalTransport[1].read(s[S_HEAT_TRANSPORT_V]);
        m_airTransport[1].read(s[S_AIR_TRANSPORT_V]);
    }
    if (!s[S_MOISTURE_TRANSPORT_W].empty() || !s[S_HEAT_TRANSPORT_W].empty() || !s[S_AIR_TRANSPORT_W].empty()) {
        // Direction w needs v, because the code cannot express u and w without v. The V block
        // above must therefore run first.
        if (m_directions != 1)
            throw ZBL::Exception("Found W-direction parameters but no V-direction parameters are given. "
                                 "Invalid anisotropic material format!", "[Material::readASCII]");
        m_directions = 2;
        m_moistureTransport[2].read(s[S_MOISTURE_TRANSPORT_W]);
        m_thermalTransport[2].read(s[S_HEAT_TRANSPORT_W]);
        m_airTransport[2].read(s[S_AIR_TRANSPORT_W]);
    }

    m_vaporContactResistance.read(s[S_VAPOR_CONTACT_RESISTANCE]);
    m_measuredData.read(s[S_MEASURED_DATA]);

    // every read ends with the preparation for a calculation
    prepareCalculation();
}


void Material::readASCII(const std::string & data, bool preV6) {
    std::istringstream in(data);
    readASCII(in, preV6);
}


// Does not call clear(), unlike read(). Parameters the text does not mention keep their values, so
// an object that is used again has to be cleared by the caller first.
void Material::readASCII(std::istream & in, bool preV6) {
    const char * const loc = "[Material::readASCII]";
    try {
        std::vector<std::string> sections;
        ZBL::explode_sections(in, sectionTitles(preV6), sections, ";#");
        readSections(sections, preV6);
    }
    catch (ZBL::Exception & ex) {
        // Text that did not come from a file has no path, so the message falls back on the
        // material name, which is filled in only once the identification section has been read.
        if (m_filePath.isValid())
            throw ZBL::Exception(ex, ZBL::FormatString("Error reading material file '%1'.").arg(m_filePath), loc);
        throw ZBL::Exception(ex, ZBL::FormatString("Error reading material '%1'.").arg(m_identification.name), loc);
    }
}


void Material::readASCII(const std::vector<std::string> & lines, bool preV6) {
    const char * const loc = "[Material::readASCII]";
    try {
        std::vector<std::vector<std::string> > sections;
        ZBL::explode_sections(lines, sectionTitles(preV6), sections, ";#");
        readSections(sections, preV6);
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, ZBL::FormatString("Error reading material file '%1'.").arg(m_filePath), loc);
    }
}


// ---------------------------------------------------------------------------
// Base parameters
// ---------------------------------------------------------------------------

void Material::readASCIIParameterFromLine(const std::string & line) {
    const char * const loc = "[Material::readASCIIParameterFromLine]";
    try {
        std::string keyword, value;
        // A line that does not split into keyword and value, or has no value, aborts the whole
        // read, whereas an unknown keyword further down only causes a warning.
        if (!ZBL::split_keyword_value(line, keyword, value))
            throw ZBL::Exception(ZBL::FormatString("Expected keyword, got '%1'!").arg(line), loc);
        if (value.empty())
            throw ZBL::Exception(ZBL::FormatString("Missing value to parameter %1.").arg(keyword), loc);
        // NAME and FLAGS belong to the identification and not to the keyword tables, so they are
        // handled before the table search.
        if (keyword == "NAME") {
            m_identification.name.setString(value, "en");
            return;
        }
        if (keyword == "FLAGS") {
            m_identification.setFlagsPreV6(value);
            return;
        }

        struct ParaList {
            const char *     name;
            ZBL::Parameter * para;
            int              size;
        };
        const ParaList lists[3] = {
            {"Material::ParaTransport", m_paraTransport, NUM_PARA_TRANSPORT},
            {"Material::ParaStorage", m_paraStorage, NUM_PARA_STORAGE},
            {"Material::ParaMechanical", m_paraMechanical, NUM_PARA_MECHANICAL}
        };
        // The first list that knows the keyword takes the line and the search ends there. Should a
        // keyword occur in two lists, the order transport, storage, mechanical decides.
        for (const ParaList & list : lists) {
            if (!KeywordList::KeywordExists(list.name, keyword))
                continue;
            bool synonym = false;
            int index = KeywordList::Enumeration(list.name, keyword, &synonym);
            // The value is stored under the current keyword even when the file used a synonym, so
            // a later save writes the new name. The synonym itself only draws a warning.
            std::string current = KeywordList::Keyword(list.name, index);
            if (synonym)
                ZBL::message(ZBL::FormatString("Keyword '%1' is deprecated (new -> '%2').").arg(keyword).arg(current),
                             ZBL::MSG_WARNING, loc, 2);
            // The keyword table may hold values beyond the parameter array. This check keeps such
            // an index from reaching outside the array; the line is reported and ignored.
            if (index < 0 || index >= list.size) {
                ZBL::message(ZBL::FormatString("Invalid or deprecated keyword '%1'.").arg(keyword),
                             ZBL::MSG_WARNING, loc, 3);
                return;
            }
            std::string errmsg;
            bool ok;
            try {
                // Bad input shows in two ways, a false result or an exception, and both are turned
                // into the same message with keyword and value.
                ok = list.para[index].set(current, value, &errmsg);
            }
            catch (ZBL::Exception & ex) {
                // a unit that does not exist
                throw ZBL::Exception(ex, ZBL::FormatString("Invalid format of argument '%2' to keyword '%1'.")
                                     .arg(current).arg(value), loc);
            }
            if (!ok)
                throw ZBL::Exception(ZBL::FormatString("Invalid format of argument '%2' to keyword '%1'.")
                                     .arg(current).arg(value), loc);
            return;
        }
        ZBL::message(ZBL::FormatString("Invalid or deprecated keyword '%1'.").arg(keyword),
                     ZBL::MSG_WARNING, loc, 3);
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, "Error reading material base parameter section!", loc);
    }
}


void Material::readASCIIParameters(const std::string & data) {
    std::istringstream in(data);
    std::string line;
    while (std::getline(in, line))
        readASCIIParameterFromLine(line);
}


void Material::readASCIIParameters(const std::vector<std::string> & lines) {
    for (const std::string & line : lines)
        readASCIIParameterFromLine(line);
}


void Material::writeASCIIParameters(std::ostream & out, unsigned int indent, bool writeEmpty) const {
    const char * const loc = "[Material::writeASCIIParameters]";
    struct ParaList {
        const char *           name;
        Sections               section;
        const ZBL::Parameter * para;
        int                    size;
    };
    const ParaList lists[3] = {
        {"Material::ParaStorage", S_STORAGE_BASE_PARAMETERS, m_paraStorage, NUM_PARA_STORAGE},
        {"Material::ParaTransport", S_TRANSPORT_BASE_PARAMETERS, m_paraTransport, NUM_PARA_TRANSPORT},
        {"Material::ParaMechanical", S_MECHANICAL_BASE_PARAMETERS, m_paraMechanical, NUM_PARA_MECHANICAL}
    };
    try {
        const std::string ind(indent + 2, ' ');
        for (const ParaList & list : lists) {
            // An empty name marks a parameter as not given. A section without a given parameter is
            // left out together with its title, unless writeEmpty asks for the full list of
            // keywords.
            bool given = false;
            for (int i = 0; i < list.size; ++i)
                if (!list.para[i].name.empty())
                    given = true;
            if (!given && !writeEmpty)
                continue;
            out << '\n' << std::string(indent, ' ') << '[' << KeywordList::Keyword(SECTIONS_ENUM, list.section)
                << "]\n";
            for (int i = 0; i < list.size; ++i) {
                if (!list.para[i].name.empty())
                    list.para[i].write(out, indent + 2, 24, true);
                else if (writeEmpty)
                    writeKeywordPrefix(out, ind, 24, KeywordList::Keyword(list.name, i)) << '\n';
            }
            out << '\n';
        }
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, loc, 1);
        // the file writer sees the failed stream and keeps the old file
        out.setstate(std::ios_base::failbit);
    }
}


// ---------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------

void Material::writeASCII(std::ostream & out, unsigned int indent, bool writeEmpty) {
    // The guard comes first so that the caller's number format and locale return even when a
    // section throws.
    StreamStateGuard guard(out);
    // The classic locale writes a decimal point and no digit grouping, whatever locale the
    // caller's stream uses.
    out.imbue(std::locale::classic());
    // enough digits that saving a material does not round its values
    out.precision(12);
    // Without fixed or scientific notation the precision counts significant digits, not decimals.
    // 0.1234567890123 is written as 0.123456789012, and 1234.5 stays 1234.5 without trailing
    // zeros.
    out.unsetf(std::ios_base::floatfield);

    m_identification.write(out, indent, writeEmpty);
    writeASCIIParameters(out, indent, writeEmpty);
    m_thermalStorage.write(out, indent, 3, writeEmpty);
    m_moistureStorage.write(out, indent, 3, writeEmpty);
    m_moistureTransport[0].write(out, indent, 0, writeEmpty);
    m_thermalTransport[0].write(out, indent, 0, writeEmpty);
    m_airTransport[0].write(out, indent, 0, writeEmpty);
    // The u sections above are written for every code. The tests on 1 and 2 leave out v and w for
    // a cleared material, whose code is DIRECTIONS_NOT_READ.
    if (m_directions == 1 || m_directions == 2) {
        m_moistureTransport[1].write(out, indent, 1, writeEmpty);
        m_thermalTransport[1].write(out, indent, 1, writeEmpty);
        m_airTransport[1].write(out, indent, 1, writeEmpty);
    }
    if (m_directions == 2) {
        m_moistureTransport[2].write(out, indent, 2, writeEmpty);
        m_thermalTransport[2].write(out, indent, 2, writeEmpty);
        m_airTransport[2].write(out, indent, 2, writeEmpty);
    }
    if (m_vaporContactResistance.functions[VaporContactResistanceModel::F_SD_PLUS_RH].size() > 1 || writeEmpty)
        m_vaporContactResistance.write(out, indent, 0, writeEmpty);
    m_measuredData.write(out, indent);
}


std::string Material::writeASCII(unsigned int indent, bool writeEmpty) {
    std::ostringstream out;
    writeASCII(out, indent, writeEmpty);
    // writeASCIIParameters() reports a failure through the state of the stream and not by an
    // exception, so the stream must be tested before its text is used.
    if (!out)
        throw ZBL::Exception(ZBL::FormatString("Error writing material '%1'.").arg(m_identification.name),
                             "[Material::writeASCII]");
    return out.str();
}


void Material::write(const ZBL::Path & fname, bool binary) {
    const char * const loc = "[Material::write]";
    if (!fname.isValid())
        throw ZBL::Exception("No filename given.", loc);
    if (binary)
        throw ZBL::Exception(ZBL::FormatString("Cannot write material file '%1': the binary material format "
                                               "is not supported.").arg(fname), loc);

    // The extension is replaced, not added: "wall.mat" is saved as "wall.m6". m_filePath takes the
    // new name before anything is composed, so the error messages below name the real target.
    ZBL::Path newPath = fname.withoutExtension();
    newPath.addExtension("m6");
    if (newPath != fname)
        ZBL::message(ZBL::FormatString("Renaming material file name '%1' to '%2'.\n").arg(m_filePath).arg(newPath),
                     ZBL::MSG_PROGRESS, loc, 2);
    m_filePath = newPath;

    // The whole file is composed in memory first, so that a section that
    // cannot be written never touches the file on disk.
    std::ostringstream text;
    char header[HEADER_SIZE];
    const char magics[8] = {'Q', '6', 'M', 'A', 'Z', 'I', 'Z', '!'};
    for (int i = 0; i < 8; ++i)
        header[i] = magics[i];
    // The version words complete the 16 bytes: 8 for the two magics, then 4 for each word. The
    // offsets 8 and 12 must agree with those read() decodes.
    encodeVersionWords(MATERIAL_FILE_VERSION, header + 8, header + 12);
    text.write(header, HEADER_SIZE);
    text << '\n';
    try {
        writeASCII(text, 0, false);
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, ZBL::FormatString("Couldn't write material file '%1'.").arg(m_filePath), loc);
    }
    if (!text)
        throw ZBL::Exception(ZBL::FormatString("Couldn't write material file '%1'.").arg(m_filePath), loc);
    const std::string content = text.str();

    // Write beside the target and replace it only when the file is complete.
    ZBL::SafeFileWriter writer(m_filePath.str());
    // The short-circuit fixes the order: commit() is reached only after opening and writing have
    // succeeded, so a failure before it leaves the existing file in place.
    if (!writer.open() || !writer.write(content) || !writer.commit())
        throw ZBL::Exception(ZBL::FormatString("Couldn't write material file '%1'.").arg(m_filePath), loc);
}


// ---------------------------------------------------------------------------
// Preparation for a calculation
// ---------------------------------------------------------------------------

namespace {

/*! Number of directions whose transport sections count, by the direction
    count code (0: u; 1: u, v; 2: u, v, w; anything else: none). */
int directionsInUse(int code) {
    return (code >= 0 && code <= 2) ? code + 1 : 0;
}

} // namespace


// The order of the steps matters. The moisture storage must be ready before THETA_80 is computed
// from it, and the balance flags come last because they query the prepared models. An exception
// from the storage models passes unchanged, while one from the transport models is wrapped with
// the material name.
void Material::prepareCalculation() {
    const char * const loc = "[Material::prepareCalculation]";
    const std::string enName = m_identification.name.string("en", true);
    ZBL::message(ZBL::FormatString("Preparing material '%1' ID: %2 for calculation.\n").arg(enName).arg(m_id),
                 ZBL::MSG_PROGRESS, loc, 2);
    ZBL::MessageIndentor indentor;

    m_thermalStorage.prepareCalculation(*this);
    m_moistureStorage.prepareCalculation(*this);

    // THETA_80, the content at 80 % relative humidity and 20 C. The storage
    // of air is not prepared from tables (its storage type stays "none"), so
    // for air a storage table or model in the section counts.
    const bool air = (m_identification.flags & MaterialIdentification::AIR) != 0;
    const MoistureStorage & ms = m_moistureStorage;
    const bool hasStorage = air
        ? (!ms.functions[MoistureStorage::F_THETA_L_PC_DE].empty()
           || !ms.functions[MoistureStorage::F_THETA_L_RH].empty() || !ms.modelData.empty())
        : ms.storageType != MoistureStorage::MST_NONE;
    // A THETA_80 given in the file takes precedence; the value is derived only when the parameter
    // is absent and there is storage to derive it from.
    if (m_paraStorage[MP_THETA_80].name.empty() && hasStorage) {
        const double T = ZBL::T_REF_20C;
        double theta80;
        // For air this is the vapour density from the ideal gas law, expressed as a volume of
        // liquid water. With a saturation pressure near 2340 Pa, 80 % gives about 1870 Pa, or
        // 0.0138 kg/m3, and thus roughly 1.4e-5 m3/m3.
        if (air)
            theta80 = ZBL::f_psat(T) * 0.8 / (ZBL::GAS_CONSTANT_VAPOUR * T) / ZBL::DENSITY_WATER;
        else
            theta80 = ms.Thetal_pl(ZBL::f_log(0.8) * ZBL::DENSITY_WATER * ZBL::GAS_CONSTANT_VAPOUR * T, T);
        m_paraStorage[MP_THETA_80].set("THETA_80", theta80, std::string("m3/m3"));
    }

    try {
        // a material without directions (cleared) is prepared in direction u
        const int directions = std::max(1, directionsInUse(m_directions));
        for (int d = 0; d < directions; ++d) {
            m_airTransport[d].prepareCalculation(*this, d);
            m_thermalTransport[d].prepareCalculation(*this, d);
            m_moistureTransport[d].prepareCalculation(*this, d);
        }
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, ZBL::FormatString("Error initializing material '%1'.").arg(enName), loc);
    }

    m_balanceEquationFlags = computeBalanceEquationFlags();
}


// A balance equation is kept only if every direction in use supports it, so one unsuitable
// direction clears the flag for the whole material. With code 1, a lambdaType() of 4 in v alone
// removes BE_ENERGY. When no direction is in use the loops do not run, and the flags depend on the
// identification and storage alone.
int Material::computeBalanceEquationFlags() const {
    const unsigned int F = m_identification.flags;
    const int directions = directionsInUse(m_directions);

    int flags = BE_ENERGY;
    for (int d = 0; d < directions; ++d)
        if (m_thermalTransport[d].lambdaType() == 4)
            flags &= ~BE_ENERGY;

    if ((F & MaterialIdentification::AIR_TIGHT) == 0) {
        flags |= BE_AIR;
        for (int d = 0; d < directions; ++d)
            if (m_airTransport[d].kgType() == 2)
                flags &= ~BE_AIR;
    }

    // Without moisture storage there is no moisture balance, so liquid and vapour are both left
    // out. Air is exempt because its storage type stays "none" even when it can hold vapour.
    if (m_moistureStorage.type() == MoistureStorage::MST_NONE && (F & MaterialIdentification::AIR) == 0)
        return flags;

    // Air takes part in the vapour balance below but not in the liquid balance.
    if ((F & (MaterialIdentification::WATER_TIGHT | MaterialIdentification::AIR)) == 0) {
        flags |= BE_LIQUID;
        for (int d = 0; d < directions; ++d)
            if (m_moistureTransport[d].liquidType() == MoistureTransport::LTM_NONE)
                flags &= ~BE_LIQUID;
    }
    if ((F & MaterialIdentification::VAPOR_TIGHT) == 0) {
        flags |= BE_VAPOR;
        for (int d = 0; d < directions; ++d)
            if (m_moistureTransport[d].vapourType() == MoistureTransport::VTM_NONE)
                flags &= ~BE_VAPOR;
    }
    return flags;
}


bool Material::usableForHygrothermal() const {
    const unsigned int F = m_identification.flags;
    const int mask = m_balanceEquationFlags;
    // Energy is required, while liquid and vapour may each be missing if the material is flagged
    // tight against them. A water-tight material with energy and vapour passes; without that flag
    // it would also need BE_LIQUID. The air balance has no influence on the result.
    return (mask & BE_ENERGY) != 0
        && ((F & MaterialIdentification::WATER_TIGHT) != 0 || (mask & BE_LIQUID) != 0)
        && ((F & MaterialIdentification::VAPOR_TIGHT) != 0 || (mask & BE_VAPOR) != 0);
}

} // namespace MM
