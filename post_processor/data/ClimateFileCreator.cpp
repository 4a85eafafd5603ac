/*
 * Ties a 2D data set to the climate file it was read from and reads it again on update(). The
 * constructors differ only in where the file stamp comes from.
 */
#include "post_processor/data/ClimateFileCreator.h"

#include "post_processor/data/Dim2DOutp.h"

namespace morvena_data {

ClimateFileCreator::ClimateFileCreator(const std::string & fileName, const std::string & relativeFileName,
                                       DimOutp * data) :
    FileCreatorBase(fileName, relativeFileName, data)
{
    takeStamp(fileName);
}

ClimateFileCreator::ClimateFileCreator(const std::string & fileName, const std::string & relativeFileName,
                                       DimOutp * data, std::int32_t sizeLow, std::int32_t sizeHigh,
                                       std::int32_t time) :
    FileCreatorBase(fileName, relativeFileName, data)
{
    // The stamp is given by the caller, so it can describe an earlier state of the file than the
    // present one.
    setStamp(sizeLow, sizeHigh, time);
}

bool ClimateFileCreator::update(std::string & message, clib::Notification *) {
    auto read = [this](const std::string & path, std::string & text) {
        // The type is checked before any reading, so a missing or non-2D data set ends with -1 and
        // a message and is left unchanged.
        Dim2DOutp * series = data() != nullptr && data()->outputType() == 1 ? dynamic_cast<Dim2DOutp *>(data())
                                                                            : nullptr;
        if (series == nullptr) {
            text = "File must contain 2D data.";
            return -1;
        }
        return readSeries(*series, path);
    };
    return rereadFile(message, read, std::string("Unknown error in ") + className() + "::update");
}

} // namespace morvena_data
