#ifndef MATERIALS_MATERIALIDENTIFICATION_H
#define MATERIALS_MATERIALIDENTIFICATION_H

#include <iosfwd>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/MultiLanguageString.h"

#include "materials/MaterialCategory.h"

namespace MM {

/*! Material databases a material belongs to. Files store the numbers; any
    number read is kept unchanged. Files before version 6 name the
    databases 1 to 22 (see MaterialIdentification::readLinePreV6()). */
enum MaterialDBType : unsigned int {
    MDB_NONE                       = 0,
    MDB_STANDARD                   = 1,
    MDB_DEMO                       = 2,
    MDB_LABORATORY                 = 3,
    MDB_RESTORATION                = 4,
    MDB_RESEARCH                   = 5,
    MDB_PARTNER_DEMO               = 6,
    MDB_PARTNER_PRO                = 7,
    MDB_PARTNER_STANDARD           = 8,
    MDB_PARTNER_BOARDS             = 9,
    MDB_PARTNER_CONCRETES          = 10,
    MDB_PARTNER_INSULATION         = 11,
    MDB_PARTNER_FOILS              = 12,
    MDB_PARTNER_RESTORATION        = 13,
    MDB_PARTNER_WOOD_INSULATION    = 14,
    MDB_PARTNER_MASONRY            = 15,
    MDB_PARTNER_MINERAL_INSULATION = 16,
    MDB_PARTNER_NATURAL_STONES     = 17,
    MDB_PARTNER_NATURAL_MATERIALS  = 18,
    MDB_PARTNER_PLASTERS_1         = 19,
    MDB_PARTNER_PLASTERS_2         = 20,
    MDB_PARTNER_MISC               = 21,
    MDB_PARTNER_BRICKS             = 22
};

/*! Everything that describes a material apart from its physics: names and
    texts in several languages, producer, laboratory and sampling data,
    colour and hatching, property flags, categories, databases and reference
    numbers (section "IDENTIFICATION" of the material file).

    A plain value type with public members. Texts are kept exactly as read.
*/
class MaterialIdentification {
public:
    /*! Keywords of the section (keyword list MaterialIdentification::Ident). */
    enum Ident {
        ID_NAME, ID_PRODUCER, ID_PRODUCT_ID, ID_INVESTIGATOR, ID_LABORATORY, ID_DATE, ID_SAMPLING_DATE,
        ID_PRODUCTION_DATE, ID_SAMPLE_ID, ID_SAMPLING_METHOD, ID_COUNTRY, ID_COLOUR, ID_FLAGS,
        ID_USE_INSTEAD, ID_COPYRIGHT, ID_CATEGORY, ID_COMMENTS, ID_U_DIRECTION, ID_V_DIRECTION,
        ID_W_DIRECTION, ID_DBTYPE, ID_SIGNATURE_SOURCE, ID_QUALITY_FLAGS, ID_DATA_SHEET_SOURCE,
        ID_HATCHING, ID_AQUISITION_ID
    };

    /*! Bits of flags (keyword list MaterialIdentification::Flags). */
    enum Flags {
        AIR         = 1,
        AIR_TIGHT   = 2,
        VAPOR_TIGHT = 4,
        WATER_TIGHT = 8,
        WOOD        = 16,
        WOOD_BASED  = 32,
        FOILS       = 64
    };

    /*! Hatching value "None" (keyword list MaterialIdentification::HatchingType). */
    static const int HATCHING_NONE = 13;

    /*! Clears the members and gives the identification the next colour of a
        palette of five, so that new materials are told apart. */
    MaterialIdentification();

    /*! Resets all members to their defaults; the colour keeps its value. */
    void clear();

    /*! Reads a section of the current version (lines separated by '\n').
        Members whose keywords are missing keep their values.
        Throws ZBL::Exception, ending with "Error reading material
        identification section!". */
    void read(const std::string & data);
    /*! The same from the section's lines. */
    void read(const std::vector<std::string> & lines);
    /*! Reads one keyword line of the current version. */
    void readLine(const std::string & line);
    /*! Adds the flag keywords of \a value to flags. */
    void setFlags(const std::string & value);

    /*! Writes the section with its header at \a indent blanks. An empty date
        is set to today's date first. */
    void write(std::ostream & out, unsigned int indent, bool writeEmpty);

    /*! Reads an identification section of a file before version 6. */
    void readASCIIPreV6Parameters(const std::string & data);
    /*! The same from the section's lines. */
    void readASCIIPreV6Parameters(const std::vector<std::string> & lines);
    /*! Reads one line of an identification section before version 6. */
    void readLinePreV6(const std::string & line);
    /*! Replaces flags by the bits of old flag keywords (unknown words are
        reported and skipped). */
    void setFlagsPreV6(const std::string & value);
    /*! The default hatching for the first id of a category. */
    static int hatchingFromCategory(const MaterialCategory & category);
    /*! The number of the database an old file names, 0 when unknown. */
    static MaterialDBType dbTypeFromPreV6Name(const std::string & dbName);

    ZBL::MultiLanguageString    name;
    ZBL::MultiLanguageString    producer;
    ZBL::MultiLanguageString    productId;
    std::string                 investigator;
    ZBL::MultiLanguageString    laboratory;
    std::string                 date;
    std::string                 samplingDate;
    std::string                 productionDate;
    std::string                 sampleId;
    /*! 0 for none, else 1 to 4 (MaterialIdentification::SamplingMethods). */
    int                         samplingMethod;
    std::string                 country;
    ZBL::Color                  color;
    /*! Bit set of Flags. */
    unsigned int                flags;
    int                         useInstead;
    std::string                 copyright;
    MaterialCategory            category;
    ZBL::MultiLanguageString    comments;
    std::vector<MaterialDBType> dbTypes;
    std::string                 uDirection;
    std::string                 vDirection;
    std::string                 wDirection;
    std::string                 signatureSource;
    unsigned int                qualityFlags;
    std::string                 dataSheetSource;
    /*! 0 to 12, or 13 for none (MaterialIdentification::HatchingType). */
    int                         hatching;
    /*! -1 for none. */
    int                         acquisitionId;
};

} // namespace MM

#endif // MATERIALS_MATERIALIDENTIFICATION_H
