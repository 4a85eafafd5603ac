#ifndef POST_PROCESSOR_DATA_DIMHEADER_H
#define POST_PROCESSOR_DATA_DIMHEADER_H

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Path.h"
#include "base/Unit.h"
#include "post_processor/data/Regression.h"

/*! The descriptive part of a data set: the 21 numbered text parameters of
    the version-4 result-file head, the units of axes and values, the
    data-set kind, the quantity, the source file with its time stamp and
    the approximation parameters.

    Parameters (number, keyword): 1 "FileType", 2 "Project", 3 "Dimension",
    4 "Presentation", 5 "DataType", 6 "CutMode", 7 "TimeMode",
    8 "TimeFormat", 9 "IntgMode", 10 "XTitle", 11 "YTitle", 12 "DatFormat",
    13 "ZTitle", 14 "TTitle", 15 "XGeometry", 16 "XRange", 17 "YGeometry",
    18 "YRange", 19 "ApproximationKind", 20 "Appro_Parameter",
    21 "Appro_NumParam". Each has a value text and a "set" flag; the flags
    decide which lines write() produces. Titles carry their unit in
    brackets ("Temperature in [C]").

    Kinds: 0 none, 1 time series, 2 profile, 3 field, 5 approximation,
    6 vector field.

    Units: xUnit (first axis), valueUnit (values of a time series, second
    axis otherwise) with its base unit valueBaseUnit (always derived), zUnit
    (values of profiles and fields), tUnit (time axis of fields), and the
    four units the data were read in.

    The binary form (serialize(), version 10) is embedded in every data
    set's binary form; deserialize() reads every older version. The add-up
    mark is kept in memory only.
*/
class DimHeader {
public:
    /*! The error of deserialize(). */
    class ReadError : public std::logic_error {
    public:
        explicit ReadError(const std::string & text) : std::logic_error(text) {}
    };

    enum Parameter {
        FILE_TYPE = 1, PROJECT, DIMENSION, PRESENTATION, DATA_TYPE, CUT_MODE,
        TIME_MODE, TIME_FORMAT, INTG_MODE, X_TITLE, Y_TITLE, DAT_FORMAT, Z_TITLE,
        T_TITLE, X_GEOMETRY, X_RANGE, Y_GEOMETRY, Y_RANGE, APPROXIMATION_KIND,
        APPRO_PARAMETER, APPRO_NUM_PARAM
    };
    static const int PARAMETER_COUNT = 21;
    /*! The version serialize() writes. */
    static const std::int32_t VERSION = 10;

    /*! A new header of \a kind: every parameter empty, the flags of the
        kind's lines set (any kind but 0: 1-11; kind 2 also 12, 13; kind 5
        also 19, 20; kinds 3 and 6 also 12-18; geometry direction 1 also 15,
        16; direction 2 also 17, 18), all units "undefined". */
    explicit DimHeader(int kind = 0, int geometryDirection = 0);
    /*! Copies everything except the geometry direction, which becomes 0. */
    DimHeader(const DimHeader & other);
    DimHeader & operator=(const DimHeader & other) { assign(other); return *this; }
    void assign(const DimHeader & other);
    void swap(DimHeader & other);
    /*! Back to a new header of kind 0. */
    void clear();

    // --- parameters ---

    static const std::string & keyword(int i);
    /*! Value of parameter \a i (empty outside 1..21). */
    std::string value(int i) const;
    /*! False outside 1..21. */
    bool isSet(int i) const;
    /*! Stores \a text as value \a i and sets its flag; false outside 1..21.
        With \a split the text must be "keyword=value" with the exact
        keyword of \a i, and the trimmed value is stored. Parameter 21 also
        sets the approximation parameter count (false when the text is no
        number; the text stays stored); parameter 11 also the quantity. */
    bool setParameter(int i, const std::string & text, bool split);
    /*! setParameter(i, line, true). */
    bool setParameterLine(int i, const std::string & line);
    /*! Recognises the keyword before the first "=" of \a line and stores
        the trimmed rest; returns the parameter number, 0 when none. */
    int setParameterFromLine(const std::string & line);
    /*! Empties value \a i and clears its flag; false outside 1..21. */
    bool clearParameter(int i);
    /*! When this header has \a to set and \a source has \a from set, value
        \a to becomes the source's value \a from. */
    bool copyParameter(const DimHeader & source, int from, int to);

    int outputType() const { return m_kind; }
    void setOutputType(int kind) { m_kind = kind; }
    std::string quantity() const { return m_quantity; }
    void setQuantity(const std::string & q) { m_quantity = q; }

    // --- units ---

    const ZBL::Unit & xUnit() const { return m_xUnit; }
    const ZBL::Unit & valueUnit() const { return m_valueUnit; }
    /*! Base (SI) unit of valueUnit(). */
    const ZBL::Unit & valueBaseUnit() const { return m_valueBaseUnit; }
    const ZBL::Unit & zUnit() const { return m_zUnit; }
    const ZBL::Unit & tUnit() const { return m_tUnit; }
    const ZBL::Unit & xUnitAsRead() const { return m_xUnitAsRead; }
    const ZBL::Unit & valueUnitAsRead() const { return m_valueUnitAsRead; }
    const ZBL::Unit & zUnitAsRead() const { return m_zUnitAsRead; }
    const ZBL::Unit & tUnitAsRead() const { return m_tUnitAsRead; }
    void setXUnit(const ZBL::Unit & u) { m_xUnit = u; }
    /*! Also sets valueBaseUnit(). */
    void setValueUnit(const ZBL::Unit & u);
    void setZUnit(const ZBL::Unit & u) { m_zUnit = u; }
    void setTUnit(const ZBL::Unit & u) { m_tUnit = u; }
    void setXUnitAsRead(const ZBL::Unit & u) { m_xUnitAsRead = u; }
    void setValueUnitAsRead(const ZBL::Unit & u) { m_valueUnitAsRead = u; }
    void setZUnitAsRead(const ZBL::Unit & u) { m_zUnitAsRead = u; }
    void setTUnitAsRead(const ZBL::Unit & u) { m_tUnitAsRead = u; }
    /*! Sets the units from the titles of parameters 10, 11, 13 and 14 (see
        the implementation notes); true when the x and value units, and the
        z and t units where their titles are set, are defined. */
    bool unitsFromParameters();

    // --- source file ---

    const ZBL::Path & fileName() const { return m_fileName; }
    void setFileName(const ZBL::Path & p) { m_fileName = p; }
    std::int32_t fileTime() const { return m_fileTime; }
    bool hasFileTime() const { return m_hasFileTime; }
    /*! The file's time stamp; hasFileTime() when it is not 0. */
    void setFileTime(const std::string & fileName);
    bool readFromQ4File() const { return m_readFromQ4File; }
    /*! 0 none, 1 the last version-4 head named an x geometry, 2 a y
        geometry. */
    int geometryDirection() const { return m_geometryDirection; }

    // --- approximation ---

    std::int32_t approximationParameterCount() const { return m_approximationParameterCount; }
    /*! The entries as kept (" a= 2"). */
    const std::vector<std::string> & approximationEntries() const { return m_approximationParameters; }
    /*! Count and entries from \a list: one entry " name value" each, the
        name ending in "=" (added where it has none). */
    void setApproximationParameters(const ApproximationParameterList & list);
    /*! The entries split after their first "=" into name (with the "=",
        without blanks around it: "a=") and number; false
        (and an empty list) without entries or when a number does not
        convert. */
    bool approximationParameters(ApproximationParameterList & list) const;
    /*! The model number named in parameter 19; false when it is not set or
        names no model. */
    bool approximationModel(int & model) const;

    /*! Whether the data set takes part in adding up (kept in memory only). */
    int addUpMark() const { return m_addUpMark; }
    void setAddUpMark(int mark) { m_addUpMark = mark; }

    // --- files and buffers ---

    /*! Reads the head of a version-4 result file; returns the number of
        lines consumed, 0 when the head is not recognised. */
    int readQ4(std::istream & in, const std::string & fileName);
    /*! Writes the head lines of the version-4 text files; false for a
        profile head without geometry lines. */
    bool write(std::ostream & out) const;
    /*! Appends the binary form (version 10). */
    void serialize(std::ostream & out) const;
    /*! Reads a binary form of any version; \a bufferVersion is the version
        of the enclosing buffer (below 320 the header version is not stored
        and is 0). Throws ReadError for a damaged or truncated form (the
        header is unchanged then), the sized-string error for a negative
        text length and TUnit's error for a bad unit record. */
    void deserialize(std::istream & in, int bufferVersion);
    /*! The kind of the version-4 file \a fileName, read from a cleaned
        copy of its first lines in a private temporary file; 0 when the
        head is not recognised or the file cannot be read. */
    static int kindOfQ4File(const std::string & fileName);
    /*! The same, with the quantity of the head (of its YTitle, or ZTitle
        for profiles and fields) into \a quantity. */
    static int kindOfQ4File(const std::string & fileName, std::string & quantity);
    /*! The same; \a isResult tells whether the file's head was read as a
        result's head at all (false for a file that is no result file, and
        for one that cannot be read), the kind may still be 0. */
    static int kindOfQ4File(const std::string & fileName, std::string & quantity, bool & isResult);

private:
    void setFlagsOfKind(int kind, int geometryDirection);
    void setUnitFromTitleLine(const std::string & line, ZBL::Unit & unit, ZBL::Unit & asRead, bool isValueUnit);
    void readTimeSeriesHead(std::istream & in, int & counter, bool & ok);
    void readProfileOrFieldHead(std::istream & in, int & counter, bool & ok);
    void deserializeBody(std::istream & in, std::int32_t version);

    ZBL::Unit   m_xUnit;
    ZBL::Unit   m_valueUnit;
    ZBL::Unit   m_valueBaseUnit;
    ZBL::Unit   m_zUnit;
    ZBL::Unit   m_tUnit;
    ZBL::Unit   m_xUnitAsRead;
    ZBL::Unit   m_valueUnitAsRead;
    ZBL::Unit   m_zUnitAsRead;
    ZBL::Unit   m_tUnitAsRead;
    double      m_scale[4];
    int         m_kind;
    std::string m_values[PARAMETER_COUNT + 1];
    bool        m_isSet[PARAMETER_COUNT + 1];
    bool        m_hasFileTime;
    bool        m_readFromQ4File;
    bool        m_reservedFlag;
    std::int32_t m_fileTime;
    std::int32_t m_approximationParameterCount;
    std::string m_quantity;
    std::string m_reservedText1;
    std::string m_reservedText2;
    ZBL::Path   m_fileName;
    std::vector<std::string> m_approximationParameters;
    int         m_geometryDirection;
    int         m_addUpMark;
};

/*! Unit records of the binary forms. */
struct TUnit {
    /*! Reads one unit record: version 0 an int32 index, 1 one byte index,
        2 and 3 an int32 length and the name. A unit the list does not hold
        becomes "undefined". Throws std::runtime_error "[TUnit::Read] wrong
        unit version!" for other versions, and DimHeader::ReadError
        "[TUnit::Read] damaged unit record!" for a negative or implausible
        length or a record that ends early. */
    static void Read(ZBL::Unit & unit, std::istream & in, int recordVersion);
    /*! Writes a record of version 2. */
    static void Write(const ZBL::Unit & unit, std::ostream & out);
};

#endif // POST_PROCESSOR_DATA_DIMHEADER_H
