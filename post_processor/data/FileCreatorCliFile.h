#ifndef POST_PROCESSOR_DATA_FILECREATORCLIFILE_H
#define POST_PROCESSOR_DATA_FILECREATORCLIFILE_H

#include <string>

#include "post_processor/data/ClimateFileCreator.h"

namespace morvena_data {

/*! The creator of a time series read from a version-4 climate file (".cli"). */
class FileCreatorCliFile : public ClimateFileCreator {
public:
    using ClimateFileCreator::ClimateFileCreator;

    std::string description() const override { return "From Morvena4 Climate File"; }
    int fileKind() const override { return 3; }
    /*! A creator of the same files bound to \a data, stamped anew from the file. */
    FileCreatorCliFile * cloneFor(DimOutp * data) const override;

protected:
    int readSeries(Dim2DOutp & series, const std::string & path) const override;
    const char * className() const override { return "FileCreatorCliFile"; }
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_FILECREATORCLIFILE_H
