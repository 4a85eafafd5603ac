/*
 * Reads the identification section of a material file into the public members and writes it back.
 * Sections of the current version go through readLine(), which throws on malformed lines and bad
 * values. Older sections go through readLinePreV6(), which skips much of what it cannot use, and
 * afterwards get a hatching derived from their category. write() knows only the current form, so
 * an old section is converted by reading it and writing it again. No reader resets the object
 * first, so call clear() before reading into a used one.
 */
#include "materials/MaterialIdentification.h"

#include <ios>
#include <locale>
#include <ostream>
#include <sstream>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/StringUtils.h"
#include "base/Time.h"

#include "materials/KeywordList.h"
#include "materials/MaterialFunctionUtils.h"

namespace MM {

namespace {

// The numbers that KeywordList gives for this list are compared with the Ident enumerators in
// readLine() and looked up by them in write(), so list and enum must keep the same numbering.
const char * const IDENT_ENUM = "MaterialIdentification::Ident";
const char * const FLAGS_ENUM = "MaterialIdentification::Flags";
const char * const READ_LOCATION = "[MaterialIdentification::read]";
const char * const READLINE_LOCATION = "[MaterialIdentification::readLine]";

/*! Construction counter of the colour palette (process-wide). */
unsigned int g_constructionCounter = 0;

/*! The palette of construction colours (red, green, blue). */
const int PALETTE[5][3] = {
    {0x40, 0x40, 0x60},
    {0x40, 0x90, 0x20},
    {0x50, 0x20, 0xA0},
    {0x10, 0xF0, 0xF0},
    {0xFF, 0x10, 0x10}
};

/*! Names by which files before version 6 denote the databases 1 to 22. */
const char * const PRE_V6_DB_NAMES[22] = {
    "STANDARD", "DEMO", "LABORATORY", "RESTORATION", "RESEARCH",
    "PARTNER_DEMO", "PARTNER_PRO", "PARTNER_STANDARD",
    "PARTNER_BOARDS", "PARTNER_CONCRETES", "PARTNER_INSULATION", "PARTNER_FOILS", "PARTNER_RESTORATION",
    "PARTNER_WOOD_INSULATION", "PARTNER_MASONRY", "PARTNER_MINERAL_INSULATION", "PARTNER_NATURAL_STONES",
    "PARTNER_NATURAL_MATERIALS", "PARTNER_PLASTERS_1", "PARTNER_PLASTERS_2", "PARTNER_MISC", "PARTNER_BRICKS"
};

/*! Splits a value into words separated by blanks or tabs. */
std::vector<std::string> words(const std::string & value) {
    // An empty or blank value gives an empty vector, so the flag setters then run no pass of their
    // loops.
    std::vector<std::string> w;
    std::istringstream in(value);
    std::string word;
    while (in >> word)
        w.push_back(word);
    return w;
}

/*! True when the text consists of decimal digits only. */
bool isDecimal(const std::string & text) {
    // A sign, blank or decimal point fails the test, so "-1" and "2.0" are refused before any
    // conversion to a number.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace


MaterialIdentification::MaterialIdentification() :
    samplingMethod(0), flags(0), useInstead(0), qualityFlags(0), hatching(HATCHING_NONE), acquisitionId(-1)
{
    clear();
    ++g_constructionCounter;
    // The counter is raised before it is used, so the first object gets PALETTE[1], the fourth
    // PALETTE[4] and the fifth PALETTE[0]. Copying an object does not run this constructor and
    // leaves the palette position alone.
    const int * c = PALETTE[g_constructionCounter % 5];
    color = ZBL::Color(c[0], c[1], c[2], 255);
}


// Members are reset one by one, so a new member has to be added here too; otherwise a reused
// object would carry its old value into the next section read.
void MaterialIdentification::clear() {
    name.clear();
    producer.clear();
    productId.clear();
    investigator.clear();
    laboratory.clear();
    date.clear();
    samplingDate.clear();
    productionDate.clear();
    sampleId.clear();
    samplingMethod = 0;
    country.clear();
    flags = 0;
    useInstead = 0;
    copyright.clear();
    category.clear();
    comments.clear();
    dbTypes.clear();
    uDirection.clear();
    vDirection.clear();
    wDirection.clear();
    signatureSource.clear();
    qualityFlags = 0;
    dataSheetSource.clear();
    hatching = HATCHING_NONE;
    acquisitionId = -1;
}


// ---------------------------------------------------------------------------
// Current version
// ---------------------------------------------------------------------------

void MaterialIdentification::read(const std::string & data) {
    std::istringstream in(data);
    std::string line;
    try {
        // A '\r' before the line end stays in the line here and is trimmed from the value in
        // readLine().
        while (std::getline(in, line))
            readLine(line);
    }
    catch (ZBL::Exception & ex) {
        // The new exception wraps the one from the failing line. Nothing is rolled back: members
        // set by earlier lines keep their new values.
        throw ZBL::Exception(ex, "Error reading material identification section!", READ_LOCATION);
    }
}


void MaterialIdentification::read(const std::vector<std::string> & lines) {
    try {
        for (const std::string & line : lines)
            readLine(line);
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, "Error reading material identification section!", READ_LOCATION);
    }
}


void MaterialIdentification::readLine(const std::string & line) {
    std::string keyword, value;
    if (!ZBL::split_keyword_value(line, keyword, value))
        throw ZBL::Exception(ZBL::FormatString("Expected keyword, got '%1'!").arg(line), READLINE_LOCATION);
    ZBL::trim(value, " \t\r");
    // This test comes before the keyword lookup, so a keyword without a value throws even when it
    // is unknown, whereas an unknown keyword with a value only gives a warning and is skipped.
    if (value.empty())
        throw ZBL::Exception(ZBL::FormatString("Missing value for keyword '%1'!").arg(keyword), READLINE_LOCATION);
    if (!KeywordList::KeywordExists(IDENT_ENUM, keyword)) {
        ZBL::message(ZBL::FormatString("Invalid keyword found in identification section '%1'.").arg(keyword),
                     ZBL::MSG_WARNING, READLINE_LOCATION, 2);
        return;
    }
    switch (KeywordList::Enumeration(IDENT_ENUM, keyword)) {
        case ID_NAME:            name.setEncodedString(value); break;
        case ID_PRODUCER:        producer.setEncodedString(value); break;
        case ID_PRODUCT_ID:      productId.setEncodedString(value); break;
        case ID_INVESTIGATOR:    investigator = value; break;
        case ID_LABORATORY:      laboratory.setEncodedString(value); break;
        case ID_DATE:            date = value; break;
        case ID_SAMPLING_DATE:   samplingDate = value; break;
        case ID_PRODUCTION_DATE: productionDate = value; break;
        case ID_SAMPLE_ID:       sampleId = value; break;
        case ID_SAMPLING_METHOD:
            // files hold the keyword or, as this program writes it, the number
            try {
                samplingMethod = KeywordList::Enumeration("MaterialIdentification::SamplingMethods", value);
            }
            catch (ZBL::Exception &) {
                // The bare throw passes on the keyword list's exception, so a bad number is
                // reported like an unknown keyword. If the list does not know the text, "3" is
                // stored as 3, while "7" fails the range test and "-1" already fails isDecimal().
                if (!isDecimal(value))
                    throw;
                int v = ZBL::string2val<int>(value);
                if (v < 1 || v > 4)
                    throw;
                samplingMethod = v;
            }
            break;
        case ID_COUNTRY:         country = value; break;
        case ID_COLOUR:
            try {
                // The colour parses the whole line including its keyword, not the trimmed value.
                color.read(line);
            }
            catch (ZBL::Exception & ex) {
                throw ZBL::Exception(ex, ZBL::FormatString("Invalid parameter value '%1' for keyword '%2'!")
                                     .arg(value).arg(keyword), READLINE_LOCATION);
            }
            break;
        // Flags are added to those already set, so two FLAGS lines give the union of both.
        case ID_FLAGS:           setFlags(value); break;
        case ID_USE_INSTEAD:     useInstead = ZBL::string2val<int>(value); break;
        case ID_COPYRIGHT:       copyright = value; break;
        case ID_CATEGORY:        category.set(value); break;
        case ID_COMMENTS:        comments.setEncodedString(value); break;
        case ID_U_DIRECTION:     uDirection = value; break;
        case ID_V_DIRECTION:     vDirection = value; break;
        case ID_W_DIRECTION:     wDirection = value; break;
        case ID_DBTYPE: {
            // Unlike FLAGS, a DBTYPE line replaces the earlier list. The enum has a fixed
            // underlying type, so numbers without an enumerator are valid too: "1,30" is kept as 1
            // and 30.
            dbTypes.clear();
            std::vector<std::string> parts;
            ZBL::explode(value, parts, ',', true);
            for (const std::string & p : parts)
                dbTypes.push_back(static_cast<MaterialDBType>(ZBL::string2val<unsigned int>(p)));
        } break;
        case ID_SIGNATURE_SOURCE:  signatureSource = value; break;
        case ID_QUALITY_FLAGS:     qualityFlags = ZBL::string2val<unsigned int>(value); break;
        case ID_DATA_SHEET_SOURCE: dataSheetSource = value; break;
        case ID_HATCHING: {
            int v = ZBL::string2val<int>(value);
            // Numbers outside 0 to 12 become 13 (none) instead of an error: 5 stays 5, 20 turns
            // into 13.
            hatching = (v >= 0 && v <= 12) ? v : HATCHING_NONE;
        } break;
        case ID_AQUISITION_ID:   acquisitionId = ZBL::string2val<int>(value); break;
        default: break;
    }
}


void MaterialIdentification::setFlags(const std::string & value) {
    const char * const loc = "[MaterialIdentification::setFlags]  ";
    for (const std::string & w : words(value)) {
        try {
            // The list number of a flag keyword is its bit, not its position, and can therefore be
            // combined directly. If a later word throws, the bits of the words before it remain
            // set.
            flags |= static_cast<unsigned int>(KeywordList::Enumeration(FLAGS_ENUM, w));
        }
        catch (ZBL::Exception & ex) {
            ZBL::message(ex.what(), ZBL::MSG_ERROR, loc, 1);
            throw ZBL::Exception(ZBL::FormatString("Invalid parameter value '%1' for keyword '%2'!")
                                 .arg(w).arg("FLAGS"), loc);
        }
    }
}


// Not const, because an empty date is filled in and stays in the object. With writeEmpty unset,
// empty texts and zero numbers are mostly left out; DATE, the colour and HATCHING are written in
// either case.
void MaterialIdentification::write(std::ostream & out, unsigned int indent, bool writeEmpty) {
    const std::string ind(indent + 2, ' ');
    // Writes indentation and keyword and returns the stream, so that the value can be chained to
    // the call.
    auto kw = [&](int id) -> std::ostream & {
        return writeKeywordPrefix(out, ind, 24, KeywordList::Keyword(IDENT_ENUM, id));
    };
    // Numbers must come out in decimal for reading; a caller's stream may still be set to hex or
    // octal. The setting remains on the stream afterwards.
    out << std::dec;
    out << '\n' << std::string(indent, ' ') << '[' << KeywordList::Keyword("Material::Sections", 0) << "]\n";

    if (writeEmpty || !name.empty())
        kw(ID_NAME) << name.encodedString() << '\n';
    // Here 0 counts as empty, not the default -1, so an object without an acquisition id writes -1
    // and gets the same value back on reading.
    if (writeEmpty || acquisitionId != 0)
        kw(ID_AQUISITION_ID) << acquisitionId << '\n';
    if (writeEmpty || !producer.empty())
        kw(ID_PRODUCER) << producer.encodedString() << '\n';
    if (writeEmpty || !productId.empty())
        kw(ID_PRODUCT_ID) << productId.encodedString() << '\n';
    if (writeEmpty || !investigator.empty())
        kw(ID_INVESTIGATOR) << investigator << '\n';
    if (writeEmpty || !laboratory.empty())
        kw(ID_LABORATORY) << laboratory.encodedString() << '\n';
    if (date.empty())
        date = ZBL::Time::dateRFC2822("%d.%m.%y");
    kw(ID_DATE) << date << '\n';
    if (writeEmpty || !samplingDate.empty())
        kw(ID_SAMPLING_DATE) << samplingDate << '\n';
    if (writeEmpty || !productionDate.empty())
        kw(ID_PRODUCTION_DATE) << productionDate << '\n';
    if (writeEmpty || !sampleId.empty())
        kw(ID_SAMPLE_ID) << sampleId << '\n';
    // A 0 is left out even with writeEmpty, since readLine() accepts only the numbers 1 to 4.
    if (samplingMethod != 0)
        kw(ID_SAMPLING_METHOD) << samplingMethod << '\n';
    if (writeEmpty || !country.empty())
        kw(ID_COUNTRY) << country << '\n';
    color.write(out, indent + 2);
    if (flags != 0) {
        kw(ID_FLAGS);
        // Walks the bits from AIR (1) to FOILS (64) and writes the keyword of each one set; flags
        // 5 gives the keywords of 1 and 4. A new flag above 64 needs a higher bound here, or it is
        // lost on writing.
        for (unsigned int bit = 1; bit <= 64; bit <<= 1)
            if (flags & bit)
                out << KeywordList::Keyword(FLAGS_ENUM, static_cast<int>(bit)) << ' ';
        out << '\n';
    }
    if (writeEmpty || useInstead != 0)
        kw(ID_USE_INSTEAD) << useInstead << '\n';
    if (writeEmpty || !copyright.empty())
        kw(ID_COPYRIGHT) << copyright << '\n';
    if (writeEmpty || category.ids[0] != 0 || category.ids[1] != 0 || category.ids[2] != 0)
        kw(ID_CATEGORY) << category << '\n';
    if (writeEmpty || !comments.empty())
        kw(ID_COMMENTS) << comments.encodedString() << '\n';
    if (writeEmpty || !dbTypes.empty()) {
        kw(ID_DBTYPE);
        for (std::size_t i = 0; i < dbTypes.size(); ++i) {
            if (i > 0)
                out << ',';
            out << static_cast<unsigned int>(dbTypes[i]);
        }
        out << '\n';
    }
    if (writeEmpty || !uDirection.empty())
        kw(ID_U_DIRECTION) << uDirection << '\n';
    if (writeEmpty || !vDirection.empty())
        kw(ID_V_DIRECTION) << vDirection << '\n';
    if (writeEmpty || !wDirection.empty())
        kw(ID_W_DIRECTION) << wDirection << '\n';
    if (writeEmpty || !signatureSource.empty())
        kw(ID_SIGNATURE_SOURCE) << signatureSource << '\n';
    if (qualityFlags != 0)
        kw(ID_QUALITY_FLAGS) << qualityFlags << '\n';
    if (writeEmpty || !dataSheetSource.empty())
        kw(ID_DATA_SHEET_SOURCE) << dataSheetSource << '\n';
    kw(ID_HATCHING) << hatching << '\n';
    out << '\n';
}


// ---------------------------------------------------------------------------
// Files before version 6
// ---------------------------------------------------------------------------

void MaterialIdentification::readASCIIPreV6Parameters(const std::string & data) {
    std::istringstream in(data);
    std::string line;
    try {
        while (std::getline(in, line))
            readLinePreV6(line);
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, ZBL::FormatString("Error reading basic parameters from string:\n-----\n%1\n-----\n")
                             .arg(data), "[Material::readASCIIPreV6Parameters]");
    }
    // Must follow the loop, because the category line may stand anywhere in the section. It
    // replaces any hatching the object had before.
    hatching = hatchingFromCategory(category);
}


void MaterialIdentification::readASCIIPreV6Parameters(const std::vector<std::string> & lines) {
    try {
        for (const std::string & line : lines)
            readLinePreV6(line);
    }
    catch (ZBL::Exception & ex) {
        std::string joined;
        for (const std::string & line : lines)
            joined += line;
        throw ZBL::Exception(ex, ZBL::FormatString("Error reading basic parameters from string:\n-----\n%1\n-----\n")
                             .arg(joined), "[Material::readASCIIPreV6Parameters]");
    }
    hatching = hatchingFromCategory(category);
}


void MaterialIdentification::readLinePreV6(const std::string & line) {
    std::string keyword, value;
    if (!ZBL::split_keyword_value(line, keyword, value))
        throw ZBL::Exception(ZBL::FormatString("Expected keyword, got '%1'!").arg(line), READLINE_LOCATION);
    ZBL::trim(value, " \t\r");
    // Keywords are matched by substring and the first hit in the chain below wins, so the order
    // matters: SAMPLINGDATE contains DATE and must be tested before it. A keyword that matches no
    // branch is dropped without a message.
    auto has = [&keyword](const char * text) { return keyword.find(text) != std::string::npos; };
    // An empty FLAGS line has a meaning, as it resets flags to 0; other keywords without a value
    // leave their members unchanged.
    if (value.empty() && !has("FLAGS"))
        return;

    if (has("UNIQUE_ID")) {
        // the id is given by the file name
    }
    else if (has("NAME"))
        name.setEncodedString(value);
    else if (has("COLOR") || has("COLOUR")) {
        // A bad colour is only reported here, and reading goes on; readLine() throws in the same
        // case.
        try {
            color.read(line);
        }
        catch (ZBL::Exception &) {
            ZBL::message(ZBL::FormatString("Invalid parameter value '%1' for keyword '%2'!").arg(value).arg("COLOR"),
                         ZBL::MSG_WARNING, READLINE_LOCATION, 2);
        }
    }
    else if (has("PRODUCER"))
        producer.setEncodedString(value);
    else if (has("PRODUCT_ID"))
        productId.setEncodedString(value);
    else if (has("FLAGS"))
        setFlagsPreV6(value);
    else if (has("SAMPLINGDATE"))
        samplingDate = value;
    else if (has("SAMPLINGMETHOD"))
        ZBL::message("An unsigned int must be selected for sampling method! "
                     "Please check Morvena 6 material file specification!",
                     ZBL::MSG_WARNING, READLINE_LOCATION, 2);
    else if (has("SOURCE"))
        laboratory.setEncodedString(value);
    else if (has("INVESTIGATOR"))
        investigator = value;
    else if (has("MM_ID")) {
        // obsolete database id, not used
    }
    else if (has("CLASSIFICATION")) {
        ZBL::message("CLASSIFICATION is obsolete!", ZBL::MSG_WARNING, READLINE_LOCATION, 2);
        std::istringstream in(value);
        // The classic locale keeps number parsing independent of the global locale, for example of
        // its digit grouping.
        in.imbue(std::locale::classic());
        int n;
        // only ids of the category list are taken, so that the category can
        // be written again
        if (in >> n && n >= 0 && n < MaterialCategory::NUM_CATEGORIES)
            category = MaterialCategory(n, 0, 0);
    }
    else if (has("CATEGORY"))
        category.set(value);
    else if (has("MASTERFORMAT1"))
        ZBL::message("MASTERFORMAT1 is obsolete!", ZBL::MSG_WARNING, READLINE_LOCATION, 2);
    else if (has("MASTERFORMAT2"))
        ZBL::message("MASTERFORMAT2N is obsolete!", ZBL::MSG_WARNING, READLINE_LOCATION, 2);
    else if (has("MASTERFORMAT3"))
        ZBL::message("MASTERFORMAT3 is obsolete!", ZBL::MSG_WARNING, READLINE_LOCATION, 2);
    else if (has("COMMENTS"))
        comments.setEncodedString(value);
    else if (has("DBTYPE")) {
        dbTypes.clear();
        std::vector<std::string> parts;
        ZBL::explode(value, parts, ',', false);
        for (const std::string & p : parts) {
            // Old files give names, which become the current numbers: "DEMO" becomes 2. Unknown
            // names are left out of the list without a message.
            MaterialDBType t = dbTypeFromPreV6Name(p);
            if (t != MDB_NONE)
                dbTypes.push_back(t);
        }
    }
    else if (has("DATE"))
        date = ZBL::Time::dateRFC2822("");
    else if (has("COUNTRY"))
        country = value;
    else if (has("DEPRICATED_STATE"))
        useInstead = ZBL::string2val<int>(value);
}


void MaterialIdentification::setFlagsPreV6(const std::string & value) {
    const char * const loc = "[MaterialIdentification::setFlagsPreV6] ";
    // The old keyword list numbers its flags consecutively, and the number serves as index into
    // this table of current bits. Old numbers 0 and 3, for example, give AIR | WATER_TIGHT = 1 | 8
    // = 9.
    static const unsigned int CURRENT_FLAG[6] = {AIR, AIR_TIGHT, VAPOR_TIGHT, WATER_TIGHT, WOOD, WOOD_BASED};
    // Starting from 0 makes a later FLAGS line replace an earlier one, whereas setFlags() adds to
    // it.
    flags = 0;
    for (const std::string & w : words(value)) {
        int v;
        try {
            v = KeywordList::Enumeration("MaterialIdentification::FlagsPreV6", w);
        }
        catch (ZBL::Exception & ex) {
            ZBL::message(ex.what(), ZBL::MSG_ERROR, loc, 1);
            continue;
        }
        if (v >= 0 && v <= 5)
            flags |= CURRENT_FLAG[v];
        else
            ZBL::message("Flag ONLY_HYGROSCOPIC is no longer supported! Skipping it now.",
                         ZBL::MSG_WARNING, loc, -1);
    }
}


int MaterialIdentification::hatchingFromCategory(const MaterialCategory & cat) {
    // Only the first id decides. Ids without a case, such as 0 and 9, get no hatching. The results
    // lie within 0 to 13, so readLine() takes them back unchanged after writing.
    switch (cat.ids[0]) {
        case 1:  // COATING
        case 12: // FOILS
            return 11;  // SealingFoil
        case 2:  // PLASTER
        case 7:  // BUILDING_BOARDS
            return 9;   // MortarPlaster
        case 3:  // BRICK
            return 5;   // Masonry
        case 4:  // NATURAL_STONES
        case 5:  // CONCRETE
            return 3;   // ConcreteNotReinforced
        case 6:  // INSULATION
            return 10;  // Insulation
        case 8:  // TIMBER
            return 6;   // WoodTransverseToFibre
        case 10: // SOIL
            return 0;   // Ground
        case 11: // CLADDING
            return 12;  // Sealant
        case 13: // MISC
            return 8;   // Metal
        default:
            return HATCHING_NONE;
    }
}


MaterialDBType MaterialIdentification::dbTypeFromPreV6Name(const std::string & dbName) {
    // The database number is the table position plus one, so the order of PRE_V6_DB_NAMES must
    // follow MaterialDBType. The comparison is exact, including case.
    for (unsigned int i = 0; i < 22; ++i)
        if (dbName == PRE_V6_DB_NAMES[i])
            return static_cast<MaterialDBType>(i + 1);
    return MDB_NONE;
}

} // namespace MM
