#include "post_processor/data/FileCreatorQ6File.h"

#include "base/ErrorRecorder.h"
#include "base/Exception.h"
#include "base/Message.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "post_processor/data/FileKinds.h"
#include "results/DataIO.h"
#include "results/GeoFile.h"

namespace morvena_data {

namespace {

void reportError(const char * text, const char * functionId) {
    ZBL::message(text, ZBL::MSG_ERROR, functionId, 4);
}

/*! Both units set and of different quantities. */
bool incompatible(const ZBL::Unit & own, const ZBL::Unit & stored) {
    return own.id() != 0 && own.baseUnitId() != stored.baseUnitId();
}

} // namespace

FileCreatorQ6File::FileCreatorQ6File(const std::string & fileName, const std::string & relativeFileName,
                                     DimOutp * data) :
    FileCreatorBase(fileName, relativeFileName, data),
    m_dataIO(new DATAIO::DataIO())
{
}

FileCreatorQ6File::FileCreatorQ6File(const std::string & fileName, const std::string & relativeFileName,
                                     DimOutp * data, std::int32_t sizeLow, std::int32_t sizeHigh, std::int32_t time) :
    FileCreatorBase(fileName, relativeFileName, data),
    m_dataIO(new DATAIO::DataIO())
{
    setStamp(sizeLow, sizeHigh, time);
}

FileCreatorQ6File::FileCreatorQ6File(DATAIO::DataIO * dataIO, DATAIO::GeoFile * geometry, DimOutp * data) :
    FileCreatorBase(dataIO != nullptr ? dataIO->filename.str() : std::string(), std::string(), data),
    m_dataIO(dataIO),
    m_geometry(geometry)
{
}

FileCreatorQ6File::~FileCreatorQ6File() = default;

FileCreatorQ6File * FileCreatorQ6File::cloneFor(DimOutp * data) const {
    FileCreatorQ6File * copy = new FileCreatorQ6File(fileName(), relativeFileName(), data);
    if (m_dataIO)
        copy->m_dataIO->filename = m_dataIO->filename;
    if (m_geometry)
        copy->m_geometry.reset(new DATAIO::GeoFile(*m_geometry));
    return copy;
}

int FileCreatorQ6File::outputType() const {
    return data() != nullptr ? data()->outputType() : 0;
}

bool FileCreatorQ6File::obtainGeometry(std::string & message) {
    if (m_geometry)
        return true;
    std::string errorText;
    std::unique_ptr<DATAIO::GeoFile> geometry(findGeometryFile(*m_dataIO, errorText, true));
    if (!geometry) {
        message = errorText.empty() ? std::string("No geometry file for the result.") : errorText;
        return false;
    }
    const ZBL::Path name = geometry->filename;
    geometry->read(name, nullptr);
    geometry->filename = name;          // reading empties it
    m_geometry = std::move(geometry);
    return true;
}

bool FileCreatorQ6File::update(std::string & message, clib::Notification *) {
    if (updateStatus() == 0)
        return true;
    // The readers tell why they give up as error messages: those go into
    // the message too, which the user is shown (else they reach the log only).
    ZBL::ErrorRecorder recorder;
    const bool ok = readFile(message);
    if (!ok && !recorder.errors.empty())
        message = recorder.joined() + (message.empty() ? "" : "\n" + message);
    return ok;
}

bool FileCreatorQ6File::readFile(std::string & message) {
    if (!m_dataIO)
        m_dataIO.reset(new DATAIO::DataIO());
    const std::string path = pathToRead();
    int format = m_dataIO->dataFormat();
    if (format == DATAIO::DataIO::DF_UNKNOWN) {
        m_dataIO->read(path, true, nullptr);
        format = m_dataIO->dataFormat();
        if (format == DATAIO::DataIO::DF_UNKNOWN) {
            if (!obtainGeometry(message))
                return false;
            format = m_dataIO->determineDataFormat(*m_geometry);
        }
    }
    bool ok = false;
    switch (format) {
        case DATAIO::DataIO::DF_2D: ok = update2D(); break;
        case DATAIO::DataIO::DF_3D: ok = update3D(message); break;
        case DATAIO::DataIO::DF_4D: ok = update4D(message); break;
        case DATAIO::DataIO::DF_5D:
            message = "5D outputs cannot be read.";
            return false;
        case DATAIO::DataIO::DF_UNKNOWN:
            message = "Unknown data format";
            return false;
        default:
            return false;
    }
    if (ok) {
        takeStamp(path);
        // the data set knows the file it was read from, as one of any other
        // result file does (a chart of it is named after it)
        if (data() != nullptr)
            data()->setHeaderFileName(ZBL::Path(path));
    }
    return ok;
}

bool FileCreatorQ6File::unitsCompatible(const ZBL::Unit & timeUnit, const ZBL::Unit & valueUnit,
                                        const char * functionId) const
{
    try {
        if (incompatible(timeUnit, ZBL::Unit(m_dataIO->timeUnit))) {
            reportError("Incompatible time units.", functionId);
            return false;
        }
        if (incompatible(valueUnit, ZBL::Unit(m_dataIO->valueUnit))) {
            reportError("Incompatible value units.", functionId);
            return false;
        }
    }
    catch (ZBL::Exception & e) {
        e.writeToMessageHandler();
        reportError("Invalid or not compatible units in DataIO container.", functionId);
        return false;
    }
    return true;
}

bool FileCreatorQ6File::update2D() {
    static const char * const FUNC_ID = "[FileCreatorQ6File::update2D]";
    Dim2DOutp * series = dynamic_cast<Dim2DOutp *>(data());
    if (series == nullptr || !m_dataIO || m_dataIO->dataFormat() != DATAIO::DataIO::DF_2D ||
        m_dataIO->type == DATAIO::DataIO::OutputType::REFERENCE ||
        m_dataIO->type == DATAIO::DataIO::OutputType::UNKNOWN)
        return false;
    if (!unitsCompatible(series->header().xUnit(), series->header().valueUnit(), FUNC_ID))
        return false;
    const ZBL::Path name = m_dataIO->filename;         // reading clears the member
    if (m_dataIO->majorFileVersion >= 6) {
        // A version-6 result is read once, straight into the data set (text
        // lines parsed, binary records copied); the container keeps no
        // texts, times or values on the way.
        m_dataIO->read(name, true, nullptr);
        if (m_dataIO->majorFileVersion >= 6 && (m_dataIO->isBinary || m_dataIO->nValues == 1)) {
            const std::size_t n = series->fromQ6Text(m_dataIO.get());
            const bool empty = m_dataIO->values.empty();
            m_dataIO->releaseValues();
            if (empty) {
                reportError("DataIO container is empty (no time points).", FUNC_ID);
                return false;
            }
            return n != 0;
        }
    }
    m_dataIO->read(name, false, nullptr);
    if (m_dataIO->timePoints.empty()) {
        reportError("DataIO container is empty (no time points).", FUNC_ID);
        return false;
    }
    // The series first, so that the value texts of a text result can go
    // before the data set is filled (fromQ6 takes the series kept here);
    // a failure shows again in fromQ6.
    // Binary values (version 5) are read by fromQ6 straight into the data
    // set, after the times, which it may give up (they are dropped below
    // anyway).
    if (!m_dataIO->isBinary) {
        try {
            m_dataIO->dataVector();
            m_dataIO->valueLines.clear();
        }
        catch (ZBL::Exception &) {
        }
    }
    const bool ok = series->fromQ6(m_dataIO.get(), true);
    // the data set holds the points now; the next update reads the file again
    m_dataIO->releaseValues();
    std::vector<double>().swap(m_dataIO->timePoints);
    return ok;
}

template <typename T>
bool FileCreatorQ6File::updateArea(std::string & message, int format, const char * functionId) {
    T * target = dynamic_cast<T *>(data());
    if (target == nullptr || !m_dataIO || m_dataIO->dataFormat() != format)
        return false;
    const ZBL::Unit & timeUnit = format == DATAIO::DataIO::DF_3D ? target->header().xUnit()
                                                                 : target->header().tUnit();
    if (!unitsCompatible(timeUnit, target->header().zUnit(), functionId))
        return false;
    const ZBL::Path name = m_dataIO->filename;         // reading clears the member
    if (m_dataIO->majorFileVersion >= 6) {
        // A version-6 result is read once, straight into the data set (the
        // container keeps its time points only) where the result fits its
        // geometry; otherwise the full read below finds and reports why.
        m_dataIO->read(name, true, nullptr);
        if (m_dataIO->majorFileVersion >= 6) {
            bool haveGeometry = false;
            try {
                std::string ignored;
                haveGeometry = obtainGeometry(ignored);
            }
            catch (ZBL::Exception &) {
            }
            if (haveGeometry && m_dataIO->determineDataFormat(*m_geometry, false) == format) {
                std::string failure;
                const int filled = target->fromQ6Text(m_dataIO.get(), m_geometry.get(), &failure);
                if (filled >= 0) {
                    m_dataIO->releaseValues();
                    if (filled == 0 && message.empty())
                        message = failure;      // the reader's reason for the user
                    return filled == 1;
                }
            }
        }
    }
    m_dataIO->read(name, false, nullptr);
    if (!obtainGeometry(message))
        return false;                   // the data set stays as it was
    m_dataIO->determineDataFormat(*m_geometry);
    const bool ok = target->fromQ6(m_dataIO.get(), m_geometry.get());
    // the data set holds the values now (the time points stay for the construction lines)
    m_dataIO->releaseValues();
    return ok;
}

bool FileCreatorQ6File::update3D(std::string & message) {
    return updateArea<Dim3DOutp>(message, DATAIO::DataIO::DF_3D, "[FileCreatorQ6File::update3D]");
}

bool FileCreatorQ6File::update4D(std::string & message) {
    return updateArea<Dim4DOutp>(message, DATAIO::DataIO::DF_4D, "[FileCreatorQ6File::update4D]");
}

} // namespace morvena_data
