#ifndef POST_PROCESSOR_DATA_FILECREATORQ4FILE_H
#define POST_PROCESSOR_DATA_FILECREATORQ4FILE_H

#include <cstdint>
#include <string>

#include "post_processor/data/FileCreatorBase.h"

namespace morvena_data {

/*! The creator of a data set read from a version-4 result file (".dat"):
    time series, profiles and fields are read again by their own readers. */
class FileCreatorQ4File : public FileCreatorBase {
public:
    /*! Takes the stamp from the file now. */
    FileCreatorQ4File(const std::string & fileName, const std::string & relativeFileName, DimOutp * data);
    /*! The stamp given: size sizeHigh * 2^32 + sizeLow, \a time. */
    FileCreatorQ4File(const std::string & fileName, const std::string & relativeFileName, DimOutp * data,
                      std::int32_t sizeLow, std::int32_t sizeHigh, std::int32_t time);

    bool update(std::string & message, clib::Notification * notification) override;
    std::string description() const override { return "From Morvena4 File"; }
    int fileKind() const override { return 1; }
    /*! A creator of the same files bound to \a data, stamped anew from the file. */
    FileCreatorQ4File * cloneFor(DimOutp * data) const override;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_FILECREATORQ4FILE_H
