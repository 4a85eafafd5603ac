#ifndef RESULTS_FILEREADERDATAPROCESSORADDDATA_H
#define RESULTS_FILEREADERDATAPROCESSORADDDATA_H

#include <string>

#include "base/FileReader.h"

namespace DATAIO {

class DataIO;

/*! Hands every line of a text data section to DataIO::addValueLine(). */
class FileReaderDataProcessorAddData : public ZBL::AbstractFileReaderDataProcessor {
public:
    /*! \a target is fed, not owned. */
    explicit FileReaderDataProcessorAddData(DataIO * target) : m_target(target) {}

    /*! Throws ZBL::Exception "Error extracting data from line '...'." around
        the failure of the container. */
    void processLine(const std::string & line) override;
    /*! Number of time points the container holds so far. */
    int lineCount() const override;

private:
    DataIO * m_target;
};

} // namespace DATAIO

#endif // RESULTS_FILEREADERDATAPROCESSORADDDATA_H
