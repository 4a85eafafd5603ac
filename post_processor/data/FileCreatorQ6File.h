#ifndef POST_PROCESSOR_DATA_FILECREATORQ6FILE_H
#define POST_PROCESSOR_DATA_FILECREATORQ6FILE_H

#include <cstdint>
#include <memory>
#include <string>

#include "base/Unit.h"
#include "post_processor/data/FileCreatorBase.h"

namespace DATAIO {
class DataIO;
class GeoFile;
}

namespace morvena_data {

/*! The creator of a data set read from a version-6 result file (".q6o",
    ".q6b") and its geometry file. The data manager reads only the header,
    hands the container to this creator and lets update() do the reading,
    so first read and re-reads take one path: the header once (its data
    format is kept), the geometry once when the format needs it, then the
    time points and values, filled in by the data set. A version-6 result
    is read once, its times and values together, straight into the data
    set; one that does not fit its geometry is read whole and handed to
    the data set's fromQ6(), which reports why.

    A geometry file that cannot be found fails the update with the lookup's
    text in the message and leaves the data set as it was.
*/
class FileCreatorQ6File : public FileCreatorBase {
public:
    /*! Stamp 0 and an empty container: the first update reads. */
    FileCreatorQ6File(const std::string & fileName, const std::string & relativeFileName, DimOutp * data);
    /*! The stamp given: size sizeHigh * 2^32 + sizeLow, \a time. */
    FileCreatorQ6File(const std::string & fileName, const std::string & relativeFileName, DimOutp * data,
                      std::int32_t sizeLow, std::int32_t sizeHigh, std::int32_t time);
    /*! Takes ownership of \a dataIO (its filename becomes the file name)
        and of \a geometry (may be null); stamp 0. */
    FileCreatorQ6File(DATAIO::DataIO * dataIO, DATAIO::GeoFile * geometry, DimOutp * data);
    ~FileCreatorQ6File() override;

    bool update(std::string & message, clib::Notification * notification) override;
    std::string description() const override { return "From Morvena6 File"; }
    int fileKind() const override { return 5; }
    /*! A creator bound to \a data with a fresh container that knows only the
        file name, and a copy of the geometry when one is held. */
    FileCreatorQ6File * cloneFor(DimOutp * data) const override;
    int outputType() const;

    /*! The fills by data format: time series, profile, field. False without
        a message when the data set, the container or its format does not
        fit; unit problems and an empty container are reported as errors. */
    /*! The reading of update(). */
    bool readFile(std::string & message);
    bool update2D();
    bool update3D(std::string & message);
    bool update4D(std::string & message);

    const DATAIO::DataIO * dataIO() const { return m_dataIO.get(); }
    const DATAIO::GeoFile * geometry() const { return m_geometry.get(); }

private:
    /*! The geometry, looked up and read when none is held yet; false with
        the lookup's text in \a message when there is none. */
    bool obtainGeometry(std::string & message);
    /*! The unit test of the fills; false after reporting. */
    bool unitsCompatible(const ZBL::Unit & timeUnit, const ZBL::Unit & valueUnit, const char * functionId) const;
    /*! The course of update3D() and update4D(). */
    template <typename T>
    bool updateArea(std::string & message, int format, const char * functionId);

    std::unique_ptr<DATAIO::DataIO>     m_dataIO;
    std::unique_ptr<DATAIO::GeoFile>    m_geometry;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_FILECREATORQ6FILE_H
