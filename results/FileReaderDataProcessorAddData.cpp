/*
 * Feeds text lines one at a time into a result container and wraps a container failure in an
 * exception that quotes the offending line.
 */
#include "results/FileReaderDataProcessorAddData.h"

#include "base/Exception.h"
#include "base/FormatString.h"
#include "results/DataIO.h"
#include "results/TextFields.h"

namespace DATAIO {

void FileReaderDataProcessorAddData::processLine(const std::string & line) {
    try {
        m_target->addValueLine(line);
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, ZBL::FormatString("Error extracting data from line '%1'.").arg(text_fields::quotedLine(line)),
                             "[FileReaderDataProcessorAddData::processLine]");
    }
}

int FileReaderDataProcessorAddData::lineCount() const {
    // Counts stored time points, not the lines handed over.
    return static_cast<int>(m_target->timePoints.size());
}

} // namespace DATAIO
