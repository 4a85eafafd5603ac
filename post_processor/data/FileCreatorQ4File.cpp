/*
 * Refills a data set from its version-4 result file through the reader that belongs to the data
 * set's own output type. update() supplies that choice as a function and leaves the course of the
 * re-read to the base class's rereadFile(). A new creator either stamps the file at once or takes
 * over a given stamp.
 */
#include "post_processor/data/FileCreatorQ4File.h"

#include "post_processor/data/ApproxiOutp.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"

namespace morvena_data {

FileCreatorQ4File::FileCreatorQ4File(const std::string & fileName, const std::string & relativeFileName,
                                     DimOutp * data) :
    FileCreatorBase(fileName, relativeFileName, data)
{
    takeStamp(fileName);
}

FileCreatorQ4File::FileCreatorQ4File(const std::string & fileName, const std::string & relativeFileName,
                                     DimOutp * data, std::int32_t sizeLow, std::int32_t sizeHigh, std::int32_t time) :
    FileCreatorBase(fileName, relativeFileName, data)
{
    setStamp(sizeLow, sizeHigh, time);
}

FileCreatorQ4File * FileCreatorQ4File::cloneFor(DimOutp * data) const {
    return new FileCreatorQ4File(fileName(), relativeFileName(), data);
}

bool FileCreatorQ4File::update(std::string & message, clib::Notification * notification) {
    if (data() == nullptr) {
        message = "No base data set.";
        return false;
    }
    // Relies on the null test above, as it uses data() without checking again.
    auto read = [this, notification](const std::string & path, std::string & text) {
        // The readers keep this creator (no new one is attached on a re-read).
        DimOutp * d = data();
        // Output type and class must both agree: an object of type 1 that is not a Dim2DOutp
        // leaves all three pointers null and ends at "Unknown output type." with -1.
        Dim2DOutp * series = d->outputType() == 1 ? dynamic_cast<Dim2DOutp *>(d) : nullptr;
        Dim3DOutp * profile = d->outputType() == 2 ? dynamic_cast<Dim3DOutp *>(d) : nullptr;
        Dim4DOutp * field = d->outputType() == 3 ? dynamic_cast<Dim4DOutp *>(d) : nullptr;
        if (series != nullptr)
            return series->readQ4(path, false);
        if (profile != nullptr)
            return profile->readQ4(path, notification, false);
        if (field != nullptr)
            return field->readQ4(path, notification, false);
        // The notification is not passed on for type 5; a failed cast falls through to the error
        // below.
        if (d->outputType() == 5)
            if (ApproxiOutp * approximation = dynamic_cast<ApproxiOutp *>(d))
                return approximation->readFile(path, nullptr, false);
        text = "Unknown output type.";
        return -1;
    };
    return rereadFile(message, read, "Unknown error in FileCreatorQ4File::update");
}

} // namespace morvena_data
