#ifndef POST_PROCESSOR_DATA_CLIMATEFILECREATOR_H
#define POST_PROCESSOR_DATA_CLIMATEFILECREATOR_H

#include <cstdint>
#include <string>

#include "post_processor/data/FileCreatorBase.h"

class Dim2DOutp;

namespace morvena_data {

/*! What the creators of time series read from climate files share: the
    update that re-reads the file through the series' climate reader. */
class ClimateFileCreator : public FileCreatorBase {
public:
    /*! Takes the stamp from the file now. */
    ClimateFileCreator(const std::string & fileName, const std::string & relativeFileName, DimOutp * data);
    /*! The stamp given: size sizeHigh * 2^32 + sizeLow, \a time. */
    ClimateFileCreator(const std::string & fileName, const std::string & relativeFileName, DimOutp * data,
                       std::int32_t sizeLow, std::int32_t sizeHigh, std::int32_t time);

    /*! "File must contain 2D data." for a data set that is no time series;
        the reader's failure gives "Unknown error in <class>::update". */
    bool update(std::string & message, clib::Notification * notification) override;

protected:
    /*! The climate reader of the file's kind, keeping this creator. */
    virtual int readSeries(Dim2DOutp & series, const std::string & path) const = 0;
    /*! The class name in the failure text. */
    virtual const char * className() const = 0;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_CLIMATEFILECREATOR_H
