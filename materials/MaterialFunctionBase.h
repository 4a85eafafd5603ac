#ifndef MATERIALS_MATERIALFUNCTIONBASE_H
#define MATERIALS_MATERIALFUNCTIONBASE_H

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "materials/ModelDataContainer.h"

namespace ZBL {
class LinearSpline;
}

namespace MM {

/*! The abstract base of a material's function sections (thermal and
    moisture storage, moisture, thermal and air transport, vapour contact
    resistance).

    It declares the persistence operations every section implements and owns
    the section's model parameter blocks ("[MODEL]" blocks), keyed by their
    TYPE (or by the identifier of the older one-line form). It also holds the
    text reading and writing rules that all sections share, which the
    sections use with their own function tables and messages.
*/
class MaterialFunctionBase {
public:
    MaterialFunctionBase() = default;
    virtual ~MaterialFunctionBase();

    /*! Reads the section body given as one text. Throws ZBL::Exception. */
    virtual void read(const std::string & data) = 0;
    /*! Reads the section body given as a list of lines. Throws ZBL::Exception. */
    virtual void read(const std::vector<std::string> & data) = 0;
    /*! Reads the binary form. The base part (the model blocks) is read by
        this class's body, which the sections call explicitly. */
    virtual void readBinary(std::istream & in) = 0;
    /*! Writes the section with its header at \a indent blanks. \a direction
        selects the header suffix of transport sections (0 none, 1 "_V",
        2 "_W"); \a writeEmpty writes empty entries too. */
    virtual void write(std::ostream & out, unsigned int indent, int direction, bool writeEmpty) const = 0;
    /*! Writes the binary form; the body writes the base part. */
    virtual void writeBinary(std::ostream & out) const = 0;
    /*! Removes all model blocks. */
    virtual void clear();

    /*! Stores the "[MODEL]" blocks of a section text and returns the text
        before the first block. Throws ZBL::Exception. */
    std::string extractModelData(const std::string & data);
    /*! Stores the "[MODEL]" blocks of a section's lines and returns the lines
        before the first block. Throws ZBL::Exception. */
    std::vector<std::string> extractModelData(const std::vector<std::string> & data);

    /*! Reads the next line of \a in as the one-line form of a model and
        stores it under \a modelId. */
    void readModelsASCII(std::istream & in, const std::string & modelId);
    /*! Stores the model that the one-line form \a line describes under
        \a modelId (an empty block when the line describes none). */
    void readModelsASCII(const std::string & line, const std::string & modelId);

    /*! Writes every model block, in key order, at \a indent blanks. */
    void writeModelData(std::ostream & out, unsigned int indent) const;

    /*! Model blocks by key. */
    std::map<std::string, ModelDataContainer> modelData;

protected:
    /*! What distinguishes the sections in the shared text rules. */
    struct SectionFormat {
        /*! Keyword list of the function ids, e.g. "MoistureStorage::Functions". */
        const char * functionsEnum;
        /*! Number of tables that are read and written as text. */
        unsigned int textTableCount;
        /*! The legacy keyword MODEL is accepted. */
        bool         modelKeyword;
        /*! Section keyword (direction U form), e.g. "MOISTURE_TRANSPORT". */
        const char * sectionKeyword;
        /*! The header carries the direction suffix. */
        bool         transport;
        /*! Model blocks are written after the tables. */
        bool         writeModelBlocks;
        /*! Function id of the read, e.g. "[MoistureStorage::read]". */
        const char * readLocation;
        /*! Function id of the write. */
        const char * writeLocation;
        /*! Message that wraps every read error. */
        const char * closingMessage;
        /*! Verbosity level of the error message of a failed write. */
        int          writeErrorLevel;
    };

    /*! Reads a section body from lines into \a tables by the shared rules. */
    void readSection(const std::vector<std::string> & data, ZBL::LinearSpline * tables,
                     const SectionFormat & format);
    /*! Reads a section body from one text into \a tables by the shared rules. */
    void readSection(const std::string & data, ZBL::LinearSpline * tables, const SectionFormat & format);
    /*! Writes a section by the shared rules. A failure is reported as an error
        message; the stream is then put into the failed state, so that the
        writer of the whole file sees it and keeps the old file. */
    void writeSection(std::ostream & out, unsigned int indent, int direction, bool writeEmpty,
                      const ZBL::LinearSpline * tables, const SectionFormat & format) const;
};

} // namespace MM

#endif // MATERIALS_MATERIALFUNCTIONBASE_H
