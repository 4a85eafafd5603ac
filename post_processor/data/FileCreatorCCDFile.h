#ifndef POST_PROCESSOR_DATA_FILECREATORCCDFILE_H
#define POST_PROCESSOR_DATA_FILECREATORCCDFILE_H

#include <cstdint>
#include <string>

#include "post_processor/data/FileCreatorBase.h"

namespace morvena_data {

/*! The creator of a time series read from a version-5 climate file (".ccd"). */
class FileCreatorCCDFile : public FileCreatorBase {
public:
    /*! Takes the stamp from the file now. */
    FileCreatorCCDFile(const std::string & fileName, const std::string & relativeFileName, DimOutp * data);
    /*! The stamp given: size sizeHigh * 2^32 + sizeLow, \a time. */
    FileCreatorCCDFile(const std::string & fileName, const std::string & relativeFileName, DimOutp * data,
                      std::int32_t sizeLow, std::int32_t sizeHigh, std::int32_t time);

    bool update(std::string & message, clib::Notification * notification) override;
    std::string description() const override { return "From Morvena5 Climate File"; }
    int fileKind() const override { return 4; }
    /*! A creator of the same files bound to \a data, stamped anew from the file. */
    FileCreatorCCDFile * cloneFor(DimOutp * data) const override;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_FILECREATORCCDFILE_H
