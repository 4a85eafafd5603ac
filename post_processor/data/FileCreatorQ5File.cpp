/*
 * Refills the bound data set from a version-5 result file. update() ends early with success when
 * updateStatus() is 0; otherwise readFile() loads the whole file into a new container, from which
 * the conversion fills the data set.
 */
#include "post_processor/data/FileCreatorQ5File.h"

#include "post_processor/data/DimOutp.h"
#include "post_processor/data/Morvena5Conversion.h"
#include "results/Morvena5OutputData.h"

namespace morvena_data {

FileCreatorQ5File::FileCreatorQ5File(const std::string & fileName, const std::string & relativeFileName,
                                     DimOutp * data) :
    FileCreatorBase(fileName, relativeFileName, data)
{
    takeStamp(fileName);
}

FileCreatorQ5File::FileCreatorQ5File(const std::string & fileName, const std::string & relativeFileName,
                                     DimOutp * data, std::int32_t sizeLow, std::int32_t sizeHigh, std::int32_t time) :
    FileCreatorBase(fileName, relativeFileName, data)
{
    setStamp(sizeLow, sizeHigh, time);
}

// Defined here because the header only declares Morvena5OutputData, and the unique_ptr needs the
// complete type to delete it.
FileCreatorQ5File::~FileCreatorQ5File() = default;

FileCreatorQ5File * FileCreatorQ5File::cloneFor(DimOutp * data) const {
    return new FileCreatorQ5File(fileName(), relativeFileName(), data);
}

int FileCreatorQ5File::outputType() const {
    return data() != nullptr ? data()->outputType() : 0;
}

bool FileCreatorQ5File::readFile(clib::Notification * notification) {
    // The previous container is destroyed before the read starts, so pointers obtained earlier
    // from container() become invalid even when the read fails.
    m_container.reset(new MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData());
    const std::string path = pathToRead();
    std::string errorText;
    const bool ok = m_container->read(path, false, errorText, true, notification, true);
    // The stamp is renewed only after a good read, from the same path that was read; a failure
    // leaves the earlier one.
    if (ok)
        takeStamp(path);
    return ok;
}

bool FileCreatorQ5File::update(std::string & message, clib::Notification * notification) {
    if (updateStatus() == 0)
        return true;
    if (!readFile(notification) || !m_container) {
        message = "Read error for Q5 data";
        return false;
    }
    if (data() == nullptr)
        return false;
    // the data set takes the values over where it can; the record keeps its header
    return morvena5_conversion::dataSetFromQ5Taking(*data(), *m_container, message);
}

} // namespace morvena_data
