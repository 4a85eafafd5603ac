#ifndef POST_PROCESSOR_DATA_FILECREATORCCDFILE_H
#define POST_PROCESSOR_DATA_FILECREATORCCDFILE_H

#include <string>

#include "post_processor/data/ClimateFileCreator.h"

namespace morvena_data {

/*! The creator of a time series read from a version-5 climate file (".ccd"). */
class FileCreatorCCDFile : public ClimateFileCreator {
public:
    using ClimateFileCreator::ClimateFileCreator;

    std::string description() const override { return "From Morvena5 Climate File"; }
    int fileKind() const override { return 4; }
    /*! A creator of the same files bound to \a data, stamped anew from the file. */
    FileCreatorCCDFile * cloneFor(DimOutp * data) const override;

protected:
    int readSeries(Dim2DOutp & series, const std::string & path) const override;
    const char * className() const override { return "FileCreatorCCDFile"; }
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_FILECREATORCCDFILE_H
