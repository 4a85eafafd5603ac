#ifndef POST_PROCESSOR_DATA_DIMVECTOR2DOUTP_H
#define POST_PROCESSOR_DATA_DIMVECTOR2DOUTP_H

#include <cstdint>
#include <iosfwd>
#include <string>

#include "post_processor/data/DimOutp.h"
#include "post_processor/data/DimValueVector.h"

/*! A vector output (data-set kind 6, "Vector Output"): a first axis and
    the two components of a vector at each of its entries, with the
    direction the vectors are taken in.

    No reader or derivation makes one and no file or buffer holds one: the
    data manager only looks it up (DataManager::dataVector()) and deletes
    it. It therefore imports no text and has no binary form: readAscii()
    answers "Unknown file type" and serialize() and deserialize() throw.
*/
class DimVector2DOutp : public DimOutp {
public:
    /*! Empty, with a header of kind 6 and a NoCreator. */
    DimVector2DOutp();
    /*! A new id and copies of the vectors, the direction and the base part. */
    DimVector2DOutp(const DimVector2DOutp & other);
    DimVector2DOutp & operator=(const DimVector2DOutp &) = delete;

    /*! The first axis and the two components. */
    DimValueVector & xValues() { return m_x; }
    const DimValueVector & xValues() const { return m_x; }
    DimValueVector & firstValues() { return m_first; }
    const DimValueVector & firstValues() const { return m_first; }
    DimValueVector & secondValues() { return m_second; }
    const DimValueVector & secondValues() const { return m_second; }
    int direction() const { return m_direction; }
    void setDirection(int direction) { m_direction = direction; }

    /*! Entries of the first axis. */
    std::uint32_t size() const override { return m_x.size(); }
    /*! A vector output has no selection: always everything. */
    bool isAllSelected() const override { return true; }
    void selectAll() override {}
    /*! Extremes of the first component (minValue(), maxValue()) and of the
        first axis; invalid when empty or without a valid entry. */
    DimValue minValue() const override;
    DimValue maxValue() const override;
    DimValue minX() const override;
    DimValue maxX() const override;
    /*! 1 ("Unknown file type"): no text file holds a vector output. */
    int readAscii(const std::string & fileName, clib::Notification * notification, int lineCount,
                  int headLineCount, const DimHeader & header, std::istream & in) override;
    /*! Throws std::logic_error: a vector output has no binary form. */
    void serialize(std::ostream & out) const override;
    /*! Throws DimOutp::read_error: a vector output has no binary form. */
    void deserialize(std::istream & in, int bufferVersion, const HeaderInformation & info,
                     clib::Notification * notification) override;
    /*! Another vector output with the same name, direction and vectors. */
    bool isEqual(const DimOutp & other) const override;

private:
    DimValueVector  m_x;
    DimValueVector  m_first;
    DimValueVector  m_second;
    int             m_direction = 0;
};

#endif // POST_PROCESSOR_DATA_DIMVECTOR2DOUTP_H
