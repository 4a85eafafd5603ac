#ifndef POST_PROCESSOR_DATA_FILECREATORQ5FILE_H
#define POST_PROCESSOR_DATA_FILECREATORQ5FILE_H

#include <cstdint>
#include <memory>
#include <string>

#include "post_processor/data/FileCreatorBase.h"

namespace MORVENA5_OUTPUT_FILE_FILTERS { class Morvena5OutputData; }

namespace morvena_data {

/*! The creator of a data set read from a version-5 result file (".out"):
    every update reads the whole file into a new container and fills the
    data set by its kind from it. */
class FileCreatorQ5File : public FileCreatorBase {
public:
    /*! Takes the stamp from the file now; no container yet. */
    FileCreatorQ5File(const std::string & fileName, const std::string & relativeFileName, DimOutp * data);
    /*! The stamp given: size sizeHigh * 2^32 + sizeLow, \a time. */
    FileCreatorQ5File(const std::string & fileName, const std::string & relativeFileName, DimOutp * data,
                      std::int32_t sizeLow, std::int32_t sizeHigh, std::int32_t time);
    ~FileCreatorQ5File() override;

    bool update(std::string & message, clib::Notification * notification) override;
    std::string description() const override { return "From Morvena5 File"; }
    int fileKind() const override { return 2; }
    FileCreatorQ5File * cloneFor(DimOutp * data) const override;
    /*! The kind of the bound data set. */
    int outputType() const;

    /*! Replaces the container by a new one read from the file (header and
        data, with geometry); refreshes the stamp on success. */
    bool readFile(clib::Notification * notification);
    /*! The container of the latest read (without the values the data set
        took over); null before the first. */
    const MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData * container() const { return m_container.get(); }

private:
    std::unique_ptr<MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData> m_container;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_FILECREATORQ5FILE_H
