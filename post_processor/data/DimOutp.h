#ifndef POST_PROCESSOR_DATA_DIMOUTP_H
#define POST_PROCESSOR_DATA_DIMOUTP_H

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

#include "post_processor/data/ChartValuesBase.h"
#include "post_processor/data/DimHeader.h"
#include "post_processor/data/DimValue.h"
#include "post_processor/data/HeaderInformation.h"
#include "post_processor/data/Notification.h"

namespace morvena_data { class CreatorBase; }

/*! The abstract data set: what time series, profiles and fields share.

    A data set has an id (kxlib::ChartValuesBase), a header, a name and a
    source text, the flags the chart layers and the data manager read, the
    sorted list of the charts that show it, and exactly one creator that
    records how it was made (never null: a NoCreator stands in). The data
    set owns its creator; setCreator() deletes the one it replaces.

    Binary form of every kind (each kind writes the whole form; the helpers
    below write the shared pieces):
      1 data-set version (int32)          2 header (from version 4 on)
      3 name, source text (sized texts)   4 the kind's counts
      5 reserved (int32), inChart, modified (bytes)
      6 the kind's selection and settings 7 chart indices: count, indices
      8 header (versions below 4)         9 the kind's values
      10 the creator (its serialize(); read back by createCreator())
*/
class DimOutp : public kxlib::ChartValuesBase {
public:
    /*! The error of the binary readers: a wrong version or a damaged
        buffer. */
    class read_error : public std::logic_error {
    public:
        explicit read_error(const std::string & text) : std::logic_error(text) {}
    };

    /*! A data set of \a kind with a new header and a NoCreator. */
    explicit DimOutp(int kind);
    /*! The same with \a reserved and \a inChart given and a header of kind 0. */
    DimOutp(std::int32_t reserved, bool inChart);
    /*! A data set with a copy of \a header (the data manager builds data
        sets so before reading them from a buffer). */
    explicit DimOutp(const DimHeader & header);
    /*! A new id, copies of everything else, and the source creator's
        cloneFor() bound to the copy. */
    DimOutp(const DimOutp & other);
    DimOutp & operator=(const DimOutp &) = delete;
    /*! Deletes the creator first. */
    ~DimOutp() override;

    // --- virtual interface ---

    /*! Sets every header parameter 2 to 9 that is not set to "Dummy". */
    virtual bool completeHeader();
    /*! Deletes the current creator and takes ownership of \a creator;
        returns it. */
    virtual morvena_data::CreatorBase * setCreator(morvena_data::CreatorBase * creator);
    /*! The creator, still owned by the data set. */
    virtual morvena_data::CreatorBase * creator() const;
    /*! The creator reads a version-5 (version-4) result file. */
    virtual bool isFromQ5File() const;
    virtual bool isFromQ4File() const;
    /*! Entries along the first axis (time points, first coordinates or
        time steps). */
    virtual std::uint32_t size() const = 0;
    virtual bool isAllSelected() const = 0;
    virtual void selectAll() = 0;
    /*! Extremes of the second axis (values of a time series) and of the
        first axis within the selection. */
    virtual DimValue minValue() const = 0;
    virtual DimValue maxValue() const = 0;
    virtual DimValue minX() const = 0;
    virtual DimValue maxX() const = 0;
    /*! Imports the body of a text whose head was read into \a header;
        returns 0 or a read-error code (readErrorText()). */
    virtual int readAscii(const std::string & fileName, clib::Notification * notification,
                          int lineCount, int headLineCount, const DimHeader & header,
                          std::istream & in) = 0;
    /*! Appends the binary form. */
    virtual void serialize(std::ostream & out) const = 0;
    /*! Reads the binary form; throws read_error (and the header's and the
        creator factory's errors) for a damaged buffer. */
    virtual void deserialize(std::istream & in, int bufferVersion, const HeaderInformation & info,
                             clib::Notification * notification) = 0;
    /*! Same class, sizes, name, axes and values. */
    virtual bool isEqual(const DimOutp & other) const = 0;

    // --- identity and flags ---

    const std::string & name() const { return m_name; }
    void setName(const std::string & name) { m_name = name; }
    /*! The name becomes the path text (UTF-8). */
    void setNameFromPath(const ZBL::Path & path) { m_name = path.str(); }
    const std::string & sourceText() const { return m_sourceText; }
    void setSourceText(const std::string & text) { m_sourceText = text; }
    const DimHeader & header() const { return m_header; }
    DimHeader & header() { return m_header; }
    int outputType() const { return m_header.outputType(); }
    void setOutputType(int kind) { m_header.setOutputType(kind); }
    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }
    bool inChart() const { return m_inChart; }
    void setInChart(bool inChart) { m_inChart = inChart; }
    std::int32_t reserved() const { return m_reserved; }
    void setReserved(std::int32_t reserved) { m_reserved = reserved; }
    bool isFilled() const { return m_filled; }
    /*! Empty name and source text, reserved -1, flags cleared, no chart
        indices. */
    bool resetBase();
    /*! The creator's update status. */
    int updateStatus() const;
    /*! The file the data came from (the header's file name). */
    std::string fileName() const;
    void setHeaderFileName(const ZBL::Path & path) { m_header.setFileName(path); }
    /*! Header parameter 2 ("Project"). */
    std::string projectName() const { return m_header.value(DimHeader::PROJECT); }
    /*! A time series with a time axis (base unit of "s") and temperatures
        or relative humidities (base unit of "C" or "%"). */
    bool isClimateSeries() const;

    // --- chart indices ---

    bool hasChartIndex(std::int32_t i) const;
    /*! Adds \a i (kept sorted) and sets inChart; false when present. */
    bool addChartIndex(std::int32_t i);
    /*! Removes \a i; inChart is cleared with the last one. False when absent. */
    bool removeChartIndex(std::int32_t i);
    void shiftChartIndices(std::int32_t offset);
    /*! Replaces each index k below the table's length by table[k]; other
        indices (negative ones too) are dropped. */
    void remapChartIndices(const std::vector<std::int32_t> & table);
    void clearChartIndices();
    /*! A read from \a fileName begins: no chart shows the data set any
        more, it is named after the file and \a sourceText is noted as its
        source. */
    void startReading(const std::string & fileName, const std::string & sourceText);
    std::uint32_t chartIndexCount() const { return static_cast<std::uint32_t>(m_chartIndices.size()); }
    /*! The index at \a position; -1 when there is none. */
    std::int32_t chartIndex(std::uint32_t position) const;

protected:
    /*! Copies the base part of \a other (header, flags, indices, texts) and
        installs a clone of its creator bound to this data set. */
    void assignBase(const DimOutp & other);
    void setFilled(bool filled) { m_filled = filled; }

    /*! Parts 5 and 7 of the binary form. */
    void writeFlags(std::ostream & out) const;
    void readFlags(std::istream & in);
    void writeChartIndices(std::ostream & out) const;
    /*! Replaces the chart indices by those stored; read_error for a count
        the buffer cannot hold. */
    void readChartIndices(std::istream & in);
    /*! Appends the creator's binary form. */
    void writeCreator(std::ostream & out) const;
    /*! Rebuilds the creator from the buffer and installs it; the factory's
        errors pass, a damaged record inside the body gives read_error. */
    void readCreator(std::istream & in);

    /*! Small readers for the kinds' binary forms: each throws read_error
        "Data set buffer incomplete" when the buffer ends early. */
    static std::int32_t readInt32(std::istream & in);
    static unsigned char readByte(std::istream & in);
    static DimValue readValue(std::istream & in);

private:
    DimHeader                               m_header;
    std::int32_t                            m_reserved = 0;
    bool                                    m_inChart = false;
    bool                                    m_modified = false;
    bool                                    m_filled = false;
    std::vector<std::int32_t>               m_chartIndices;
    morvena_data::CreatorBase *      m_creator = nullptr;
    std::string                             m_name;
    std::string                             m_sourceText;
};

/*! Reads the data-set version (and, from version 4 on, the header) that
    starts a data set's binary form: below buffer version 320 the version is
    0 and nothing is read. Throws DimOutp::read_error "Wrong version number:
    N" for a version outside 0..100; returns true when the header was read. */
bool readBufferVersion(std::istream & in, int bufferVersion, std::int32_t & version, DimHeader & header);

/*! Text of a read-error code of the data-set readers. */
std::string readErrorText(int code);

#endif // POST_PROCESSOR_DATA_DIMOUTP_H
