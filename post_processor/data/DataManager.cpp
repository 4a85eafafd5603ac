// The data manager: the list of data sets, file reads and writes, buffers
// (the derivations and isopleths are in DataManagerDerived.cpp).

#include "post_processor/data/DataManager.h"

#include <algorithm>
#include <istream>
#include <memory>
#include <ostream>

#include "base/Exception.h"
#include "post_processor/data/ApproxiOutp.h"
#include "post_processor/data/ClimateSeriesFiles.h"
#include "post_processor/data/CreatorBase.h"
#include "post_processor/data/DataCreatorBase.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "post_processor/data/DimVector2DOutp.h"
#include "post_processor/data/ExceptionReasons.h"
#include "post_processor/data/FileCreatorBase.h"
#include "post_processor/data/FileCreatorFactory.h"
#include "post_processor/data/FileCreatorQ6File.h"
#include "post_processor/data/FileKinds.h"
#include "post_processor/data/Morvena5Conversion.h"
#include "post_processor/data/OutputKind.h"
#include "post_processor/data/TemporaryInputStream.h"
#include "post_processor/data/TextFileWriting.h"
#include "results/DataIO.h"
#include "results/GeoFile.h"
#include "results/Morvena5OutputData.h"

namespace kx_lib {

namespace {

// The mutex is recursive because locked methods call each other: removeById, for example, holds
// the lock while remove takes it again.
typedef std::lock_guard<std::recursive_mutex> Lock;

// The index is the output kind, so entry 1 is 2D and entry 3 is 4D; entry 0 only fills the gap.
const char * const DIMENSION_TEXT[] = { "", "2D", "3D", "4D" };

/*! The data set of \a kind built empty before a file or buffer fills it. */
DimOutp * emptyDataSet(int kind, const DimHeader * header) {
    // Kinds without a case, such as 4 and 6, give null, which callers have to check. The new data
    // set belongs to the caller.
    switch (kind) {
        case 1: return header ? new Dim2DOutp(*header) : new Dim2DOutp();
        case 2: return header ? new Dim3DOutp(*header) : new Dim3DOutp(0, 0);
        case 3: return header ? new Dim4DOutp(*header) : new Dim4DOutp();
        case 5: return header ? new ApproxiOutp(*header) : new ApproxiOutp();
        default: return nullptr;
    }
}

/*! Every message of \a e, oldest (the reader's own reason) first, one a line. */
std::string reasonsOf(const ZBL::Exception & e) {
    // Falls back to what() so that the user gets some text even when no single reasons were
    // collected.
    std::string text;
    appendExceptionReasons(e, text);
    return text.empty() ? std::string(e.what()) : text;
}

} // namespace

DataManager::DataManager() {
    // Entries start at -1, the value that adopt and addFile also return when there is no data set.
    for (auto & row : m_isoplethIds)
        row.fill(-1);
}

DataManager::~DataManager() {
    // The lock is a local variable, so it is released before the mutex itself is destroyed as a
    // member.
    Lock lock(m_mutex);
    // Dependents first would not matter: every creator lets go of its
    // parents when one of them goes.
    for (DimOutp * d : m_data)
        delete d;
    m_data.clear();
}

// --- lookup and lists ---

DimOutp * DataManager::findLocked(int id) const {
    // The caller must already hold m_mutex, since the loop walks the list without locking.
    for (DimOutp * d : m_data)
        if (d->id() == id)
            return d;
    return nullptr;
}

// The lock covers the lookup only. The data set stays owned by the manager, so the pointer is good
// only until that data set is removed.
DimOutp * DataManager::data(int id) const {
    Lock lock(m_mutex);
    return findLocked(id);
}

Dim2DOutp * DataManager::data2D(int id) const {
    DimOutp * d = data(id);
    // The output kind and the actual class must both match; an unknown id and a data set of
    // another kind both give null. The four getters that follow work the same way with their own
    // kind.
    return d != nullptr && d->outputType() == 1 ? dynamic_cast<Dim2DOutp *>(d) : nullptr;
}

Dim3DOutp * DataManager::data3D(int id) const {
    DimOutp * d = data(id);
    return d != nullptr && d->outputType() == 2 ? dynamic_cast<Dim3DOutp *>(d) : nullptr;
}

Dim4DOutp * DataManager::data4D(int id) const {
    DimOutp * d = data(id);
    return d != nullptr && d->outputType() == 3 ? dynamic_cast<Dim4DOutp *>(d) : nullptr;
}

ApproxiOutp * DataManager::dataApproximation(int id) const {
    DimOutp * d = data(id);
    return d != nullptr && d->outputType() == 5 ? dynamic_cast<ApproxiOutp *>(d) : nullptr;
}

DimVector2DOutp * DataManager::dataVector(int id) const {
    DimOutp * d = data(id);
    return d != nullptr && d->outputType() == 6 ? dynamic_cast<DimVector2DOutp *>(d) : nullptr;
}

std::vector<int> DataManager::dataIds(int kind) const {
    Lock lock(m_mutex);
    std::vector<int> ids;
    // Kind 0 selects every data set. The ids come in list order.
    for (const DimOutp * d : m_data)
        if (kind == 0 || d->outputType() == kind)
            ids.push_back(d->id());
    return ids;
}

std::size_t DataManager::count(int kind) const {
    // Builds the id list and takes its size, so kind 0 counts all data sets here too.
    return dataIds(kind).size();
}

bool DataManager::isEmpty() const {
    Lock lock(m_mutex);
    return m_data.empty();
}

bool DataManager::anyModified() const {
    Lock lock(m_mutex);
    return std::any_of(m_data.begin(), m_data.end(), [](const DimOutp * d) { return d->isModified(); });
}

void DataManager::fileNames(std::vector<std::string> & names) const {
    Lock lock(m_mutex);
    // Old entries are dropped first, so that position i in names belongs to the data set at
    // position i of the list, the order dataIds(0) also uses.
    names.clear();
    for (const DimOutp * d : m_data)
        names.push_back(d->fileName());
}

void DataManager::clearChartIndices() {
    Lock lock(m_mutex);
    for (DimOutp * d : m_data)
        d->clearChartIndices();
}

int DataManager::updateStatus() const {
    Lock lock(m_mutex);
    // An empty list gives 4. Status 1 of one data set decides the result at once; otherwise the
    // value of the last data set in the list is returned, so 2 followed by 3 gives 3.
    int status = 4;
    for (const DimOutp * d : m_data) {
        status = d->updateStatus();
        if (status == 1)
            return 1;
    }
    return status;
}

// --- adding and removing ---

int DataManager::add(DimOutp * dataSet) {
    // Null gives 0 here, while adopt answers -1 for it; callers have to test for the value of the
    // method they use.
    if (dataSet == nullptr)
        return 0;
    Lock lock(m_mutex);
    // A pointer must be in the list only once, because the destructor deletes each entry. Adding a
    // known data set again changes nothing and returns its id.
    if (std::find(m_data.begin(), m_data.end(), dataSet) == m_data.end())
        m_data.push_back(dataSet);
    return dataSet->id();
}

int DataManager::adopt(DimOutp * dataSet) {
    return dataSet == nullptr ? -1 : add(dataSet);
}

// Deletes the data set and sets the caller's pointer to null, so it cannot be used afterwards. A
// pointer that is not in the list is left alone, and the result is 0.
int DataManager::remove(DimOutp *& dataSet) {
    Lock lock(m_mutex);
    auto it = std::find(m_data.begin(), m_data.end(), dataSet);
    if (it == m_data.end() || dataSet == nullptr)
        return 0;
    // The entry leaves the list before the object is deleted, so code running during the deletion
    // does not find a dying data set there.
    m_data.erase(it);
    delete dataSet;
    dataSet = nullptr;
    return 1;
}

int DataManager::removeById(int id) {
    Lock lock(m_mutex);
    DimOutp * d = findLocked(id);
    // Here remove sets only the local pointer to null; pointers that other code got from data()
    // are not reset.
    return d == nullptr ? 0 : remove(d);
}

bool DataManager::updateData(int id, std::string & errorText, clib::Notification * notification) {
    Lock lock(m_mutex);
    DimOutp * d = findLocked(id);
    if (d == nullptr) {
        errorText = "Id not valid";
        return false;
    }
    // The lock is held for the whole update, so the list cannot change under the creator, and
    // other threads wait until the update has ended.
    return d->creator()->update(errorText, notification);
}

// --- files ---

std::string DataManager::relativeFileName(const ZBL::Path & file, const ZBL::Path & reference) {
    // Without a reference there is no relative name; the empty string is the answer for every
    // failure in this method.
    if (reference.str().empty())
        return std::string();
    ZBL::Path folder = reference;
    // The reference may be a file or a folder. For a file /work/p/project the folder becomes
    // /work/p. If the query throws, the folder keeps its value and the check after the block
    // decides.
    try {
        if (!folder.isDirectory())
            folder = folder.parentPath();
    }
    catch (ZBL::Exception &) {
    }
    // The parent of a path that does not exist may be missing as well, so the folder is tested
    // again before it is used.
    if (!folder.isDirectory())
        return std::string();
    try {
        return file.relativePath(folder).str();
    }
    catch (ZBL::Exception &) {
        return std::string();
    }
}

int DataManager::readVersion4(const std::string & file, clib::Notification * notification, DimOutp *& result,
                              const std::string & relative, std::string & errorText)
{
    // The data set stays in this pointer until everything has succeeded, so each early return
    // deletes it and leaves result untouched.
    std::unique_ptr<DimOutp> dataSet;
    try {
        DimHeader header;
        int headLines = 0;
        {
            // The file is read twice: first only its header, to learn the output kind, then in
            // full by the matching class. The block closes the first stream before the second read
            // opens the file by name.
            TemporaryInputStream in(file);
            headLines = header.readQ4(in, file);
        }
        if (notification != nullptr)
            notification->progress(100.0);
        if (headLines <= 0) {
            errorText = "Morvena 4 output: Header corrupt.";
            return 5;
        }
        dataSet.reset(emptyDataSet(header.outputType(), nullptr));
        if (!dataSet) {
            errorText = "Morvena 4 output: Unknown output type.";
            return 1;
        }
        int code = 0;
        // The casts fit because emptyDataSet chose the class from the same output kind. It
        // returned null for everything but 1, 2, 3 and 5, so the default branch can only be kind
        // 5.
        switch (header.outputType()) {
            case 1: code = static_cast<Dim2DOutp &>(*dataSet).readQ4(file, false); break;
            case 2: code = static_cast<Dim3DOutp &>(*dataSet).readQ4(file, notification, false); break;
            case 3: code = static_cast<Dim4DOutp &>(*dataSet).readQ4(file, notification, false); break;
            default: code = static_cast<ApproxiOutp &>(*dataSet).readFile(file, notification); break;
        }
        // The reader's own code is passed on, since addFile turns it into a text for the user.
        if (code != 0) {
            errorText = "Morvena 4 output: Read error.";
            return code;
        }
    }
    catch (std::exception & e) {
        errorText = std::string("Morvena4Output: ") + e.what();
        return 5;
    }
    catch (...) {
        errorText = "Morvena 4 output: Unknown error.";
        return 5;
    }
    // The creator remembers the file and its relative name. It is attached only after a complete
    // read, with 1 as the file kind; readVersion5 passes 2.
    dataSet->setCreator(morvena_data::fileCreatorFactory(dataSet.get(), 1, file, relative, 0, 0, 0));
    result = dataSet.release();
    return 0;
}

int DataManager::readVersion5(const std::string & file, clib::Notification * notification, DimOutp *& result,
                              const std::string & relative, std::string & errorText)
{
    using MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData;
    Morvena5OutputData record;
    // Stays false if the reader throws, so an exception and a plain failure end in the same branch
    // below. The error text is appended to, which keeps what the reader already wrote.
    bool read = false;
    try {
        read = record.read(file, false, errorText, true, notification);
    }
    catch (std::exception & e) {
        // a count beyond the limits of the binary form: a damaged file
        errorText += e.what();
    }
    if (!read) {
        errorText += "\nMorvena5Output: read error";
        return 5;
    }
    if (notification != nullptr)
        notification->progress(995.0);
    // The output kind comes from the content of the record, so the class of the data set can be
    // chosen only after the whole file has been read.
    const int kind = morvena5_conversion::q5OutputKind(record);
    std::unique_ptr<DimOutp> dataSet(emptyDataSet(kind, nullptr));
    if (!dataSet) {
        errorText = "Morvena5Output: Unknown type";
        return 22;
    }
    // Same pattern as for the read: an exception leaves this false, and its text is completed in
    // the branch below.
    bool converted = false;
    try {
        converted = morvena5_conversion::dataSetFromQ5Taking(*dataSet, record, errorText);
    }
    catch (std::exception & e) {
        errorText = e.what();
    }
    if (!converted) {
        errorText += std::string("\nMorvena5Output: Convert error for ") + DIMENSION_TEXT[kind];
        return 5;
    }
    dataSet->setCreator(morvena_data::fileCreatorFactory(dataSet.get(), 2, file, relative, 0, 0, 0));
    dataSet->setInChart(true);
    dataSet->setSourceText(file);
    dataSet->setName(file);
    dataSet->header().setQuantity(record.m_quantity);
    dataSet->setHeaderFileName(ZBL::Path(file));
    result = dataSet.release();
    return 0;
}

int DataManager::readVersion6(const ZBL::Path & file, DimOutp *& result, const std::string & relative,
                              std::string & errorText)
{
    // The format decides the class of the data set, and some files reveal it only together with
    // their geometry. So the order is data file, geometry if needed, empty data set, creator, and
    // at last the values, which the creator's update fills in.
    std::unique_ptr<DATAIO::DataIO> io(new DATAIO::DataIO());
    std::unique_ptr<DATAIO::GeoFile> geometry;
    int format = DATAIO::DataIO::DF_UNKNOWN;
    try {
        const ZBL::Path absolute = file.absolutePath();
        io->read(absolute, true, nullptr);
    }
    catch (const ZBL::Exception & e) {
        // the reader's reason ("Wrong second magic number!") with the file's
        errorText = std::string("Morvena6Output: ") + reasonsOf(e);
        return 5;
    }
    catch (std::exception & e) {
        errorText = std::string("Morvena6Output: ") + e.what();
        return 5;
    }
    format = io->dataFormat();
    // A missing geometry ends the read here only if the format is still unknown; otherwise a null
    // pointer is passed on to the creator.
    geometry.reset(findGeometryFile(*io, errorText, true));
    if (format == DATAIO::DataIO::DF_UNKNOWN) {
        if (!geometry) {
            errorText = "Morvena6Output: Cannot get geometry file.\n" + errorText;
            return 5;
        }
        try {
            // The name is copied before the read and put back afterwards, so the geometry keeps
            // the path that was found for it, whatever the read does to the member.
            const ZBL::Path name = geometry->filename;
            geometry->read(name, nullptr);
            geometry->filename = name;
            format = io->determineDataFormat(*geometry);
        }
        catch (const ZBL::Exception & e) {
            // every reason of the geometry reader, its own ("Currupt element
            // table!") first, one a line
            errorText = std::string("Morvena6Output: Cannot open geometry file: ") + reasonsOf(e);
            return 5;
        }
        catch (std::exception & e) {
            errorText = std::string("Morvena6Output: Cannot open geometry file: ") + e.what();
            return 5;
        }
        catch (...) {
            errorText = "Morvena6Output: Cannot open geometry file: ";
            return 5;
        }
    }
    std::unique_ptr<DimOutp> dataSet;
    switch (format) {
        // Reached when even the geometry did not settle the format.
        case DATAIO::DataIO::DF_UNKNOWN:
            errorText = "Morvena6Output: Unknown data format";
            return 5;
        case DATAIO::DataIO::DF_5D:
            errorText = "Morvena6Output: Cannot read Q5 output files (from 3D simulation)";
            return 5;
        case DATAIO::DataIO::DF_2D:
            if (io->type == DATAIO::DataIO::OutputType::REFERENCE) {
                errorText = "Morvena6Output: Cannot read reference data format.";
                return 5;
            }
            dataSet.reset(new Dim2DOutp());
            // A 2D series is created without geometry, so the creator below gets null for it.
            geometry.reset();
            break;
        case DATAIO::DataIO::DF_3D:
            dataSet.reset(new Dim3DOutp(0, 0));
            break;
        case DATAIO::DataIO::DF_4D:
            dataSet.reset(new Dim4DOutp());
            break;
        default:
            errorText = "Unknown output type.";
            return 5;
    }
    // release() hands both objects to the creator, and the two local pointers are null from here
    // on. This is why the format was copied into a variable of its own. The creator must be
    // attached before the next step, which works through it.
    dataSet->setCreator(morvena_data::createQ6FileCreator(dataSet.get(), io.release(), geometry.release(), relative));
    std::string text;
    bool read = false;
    try {
        read = dataSet->creator()->update(text, nullptr);
    }
    catch (const ZBL::Exception & e) {
        // A value section that cannot be read (a time that is no number)
        // is a read error of this file like any other: its text goes to
        // the caller, who names the file, instead of an exception that
        // the chart window would swallow. The reader's reason comes first.
        text += (text.empty() ? "" : "\n") + reasonsOf(e);
    }
    catch (const std::exception & e) {
        text = e.what();
    }
    if (!read) {
        // Adding 1 to the format gives the index into DIMENSION_TEXT; only the 2D, 3D and 4D
        // formats get this far.
        errorText = std::string("Morvena6Output: Read error for ") + DIMENSION_TEXT[format + 1] + ". " + text;
        return 5;
    }
    result = dataSet.release();
    return 0;
}

int DataManager::readFile(const ZBL::Path & file, clib::Notification * notification, DimOutp *& result,
                          const ZBL::Path & reference, std::string & errorText)
{
    // This return leaves result as it was, so callers should start with a null pointer.
    if (!file.isFile()) {
        errorText = "No file given";
        return 5;
    }
    if (notification != nullptr)
        notification->message("Read Morvena/Trivex Output Data", clib::Notification::KIND_START);
    const std::string name = file.str();
    const std::string relative = relativeFileName(file, reference);
    DimOutp * read = nullptr;
    int code = 5;
    // The kind is judged from the file name alone: 0 is Morvena 4, 2 is Morvena 5, 4 is Morvena 6,
    // and 1 and 3 are the two climate formats, which share a branch because both fill a 2D series.
    switch (fileKindOfName(name)) {
        case 0:
            code = readVersion4(name, notification, read, relative, errorText);
            break;
        case 1:
        case 3: {
            const bool cli = fileKindOfName(name) == 1;
            std::unique_ptr<Dim2DOutp> series(new Dim2DOutp());
            code = cli ? read_CLI(*series, name) : readCCD(*series, name);
            if (code != 0) {
                errorText = cli ? "Morvena 4 climate data: Read error." : "Morvena5Clima: read error";
                result = nullptr;
                return code;
            }
            read = series.release();
            break;
        }
        case 2:
            code = readVersion5(name, notification, read, relative, errorText);
            break;
        case 4:
            code = readVersion6(file, read, relative, errorText);
            break;
        default:
            errorText = "Unknown output type.";
            return 5;
    }
    // On failure result is set to null, except for kind 2, where the caller's value stays. addFile
    // and addFileOfKind pass in null, so their delete is harmless in both cases.
    if (code == 0)
        result = read;
    else if (fileKindOfName(name) != 2)
        result = nullptr;
    return code;
}

int DataManager::addFile(const ZBL::Path & file, const ZBL::Path & reference, std::string & errorText,
                         clib::Notification * notification)
{
    DimOutp * dataSet = nullptr;
    const int code = readFile(file, notification, dataSet, reference, errorText);
    if (code == 0 && dataSet != nullptr)
        return add(dataSet);
    delete dataSet;
    // The text is built from the particular to the general: the reader's reason, the meaning of
    // the code, then the file name. Nothing is cleared first, so text already in errorText stays
    // in front.
    errorText += "\n" + readErrorText(code) + "\nFile: " + file.str();
    return -1;
}

int DataManager::addFileOfKind(const ZBL::Path & file, const ZBL::Path & reference, int kind,
                               std::string & errorText, clib::Notification * notification)
{
    // Returns without an error text, unlike addFile, where readFile reports "No file given" for
    // the same case.
    if (!file.isFile())
        return -1;
    DimOutp * dataSet = nullptr;
    const int code = readFile(file, notification, dataSet, reference, errorText);
    if (code != 0 || dataSet == nullptr) {
        delete dataSet;
        // the reader's reason first, as addFile gives it
        errorText += (errorText.empty() ? "" : "\n") + readErrorText(code) + "\nFile: " + file.str();
        return -1;
    }
    // The output kind is known only after the file has been read. A data set of the wrong kind is
    // not in the list yet, so it has to be deleted here.
    if (dataSet->outputType() != kind) {
        errorText = "Wrong type";
        delete dataSet;
        return -1;
    }
    return add(dataSet);
}

bool DataManager::writeSeries(const Dim2DOutp & series, const std::string & file, std::string & errorText,
                              int kind)
{
    // The kinds are target formats: 1 is the series' own format, 2 Morvena 5, 3 CLI and 4 CCD.
    switch (kind) {
        case 1:
            return series.write(file, &errorText) == 1;
        case 2: {
            MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData record;
            if (!morvena5_conversion::toQ5(record, series)) {
                errorText = "Error converting 2D output";
                return false;
            }
            // Two results are needed: the lambda notes whether the record was written, and ok
            // tells whether the file was. If the lambda does not run, written stays false and the
            // call fails.
            bool written = false;
            const int ok = writeTextFile(file, [&](std::ostream & out) {
                written = record.write(out, errorText);
            }, &errorText);
            return ok == 1 && written;
        }
        case 3:
        case 4: {
            std::string source;
            try {
                // The comment in the file should name the full source path; if it cannot be
                // formed, the stored name is used as it is.
                source = ZBL::Path(series.fileName()).absolutePath().str();
            }
            catch (ZBL::Exception &) {
                source = series.fileName();
            }
            const std::string comment = "Converted from" + source;
            const bool ok = kind == 3 ? writeCLI(series, file, false, comment, &errorText)
                                      : writeCCD(series, file, comment, &errorText);
            if (!ok) {
                // The reason is saved because the next line overwrites errorText; it then returns
                // as the second line, below the general message.
                const std::string reason = errorText;
                errorText = kind == 3 ? "Error while creating cli file" : "Error while creating ccd file";
                if (!reason.empty())
                    errorText += "\n" + reason;
            }
            return ok;
        }
        default:
            errorText = "Not possible to write the given kind: " + morvena_data::fileKindText(kind);
            return false;
    }
}

bool DataManager::writeData(int id, const ZBL::Path & file, std::string & errorText, int kind) {
    // The lock is held until the file is written, so the data set cannot be removed in the
    // meantime.
    Lock lock(m_mutex);
    DimOutp * d = findLocked(id);
    if (d == nullptr) {
        errorText = "Id not valid";
        return false;
    }
    const std::string name = file.str();
    const std::string refused = "Not possible to write the given kind: " + morvena_data::fileKindText(kind);
    switch (d->outputType()) {
        case 1:
            // If the class does not match the output kind, control leaves the switch and ends at
            // the general message at the bottom.
            if (Dim2DOutp * series = dynamic_cast<Dim2DOutp *>(d))
                return writeSeries(*series, name, errorText, kind);
            break;
        case 2:
        case 3:
            if (kind == 1) {
                // The output kind selects the cast, as 3D and 4D data share this branch but not
                // their write method. Success is 1, which becomes true.
                const int ok = d->outputType() == 2 ? static_cast<Dim3DOutp *>(d)->write(name, &errorText)
                                                    : static_cast<Dim4DOutp *>(d)->write(name, nullptr, &errorText);
                return ok == 1;
            }
            if (kind == 2) {
                errorText = d->outputType() == 2 ? "Error converting 3D output" : "Error converting 4D output";
                return false;
            }
            errorText = refused;
            return false;
        case 5:
            // Approximations can be written in kind 1 only.
            if (kind == 1)
                return static_cast<ApproxiOutp *>(d)->write(name, &errorText) == 1;
            errorText = refused;
            return false;
        default:
            break;
    }
    // Reached by output kinds without a case, such as the vectors of kind 6.
    errorText = "Not possible to write this output kind: " + outputKindName(d->outputType());
    return false;
}

// --- buffers ---

int DataManager::addFromBuffer(std::istream & buffer, int /*flag*/) {
    const int bufferVersion = 320;
    DimHeader header;
    std::int32_t version = 0;
    try {
        // Reads the version and the header first, because the header's output kind decides which
        // class has to read the rest.
        if (!readBufferVersion(buffer, bufferVersion, version, header))
            return 0;
    }
    catch (std::exception &) {
        return 0;
    }
    std::unique_ptr<DimOutp> dataSet(emptyDataSet(header.outputType(), &header));
    if (!dataSet)
        return 0;
    try {
        // The header is a local variable, so the pointer to it is valid only during this call. An
        // exception deletes the partly filled data set and leaves the list unchanged.
        dataSet->deserialize(buffer, bufferVersion, HeaderInformation(version, &header), nullptr);
    }
    catch (std::exception &) {
        return 0;
    }
    // The list takes over ownership. All failures above return 0, so the caller can tell them from
    // the id of an added data set only if that id is not 0.
    return add(dataSet.release());
}

namespace {

/*! The data sets of a cycle of parent links through \a start, \a start
    first; empty when the parent links from \a start never lead back to it.
    Each data set is visited once, so a cycle elsewhere among the ancestors
    ends the walk too. */
std::vector<const DimOutp *> parentCycleThrough(const DimOutp * start) {
    // depth first over the parent links, with the child each data set was
    // reached from: the way back from the parent that closes the cycle
    std::vector<std::pair<const DimOutp *, const DimOutp *>> reached;   // (data set, reached from)
    // Used as a stack: the parent found last is examined first.
    std::vector<const DimOutp *> pending{start};
    while (!pending.empty()) {
        const DimOutp * d = pending.back();
        pending.pop_back();
        // A data set without parent links ends its branch. The cast also gives null when there is
        // no creator at all.
        const auto * creator = dynamic_cast<const morvena_data::DataCreatorBase *>(d->creator());
        if (creator == nullptr)
            continue;
        for (const DimOutp * parent : creator->parents()) {
            if (parent == nullptr)
                continue;
            // Example: A has parent B, B has C, and C has A. From A, reached holds (B, A) and (C,
            // B). At C the parent is A, so the way back collects C and B, then A is added, and
            // reversing gives A, B, C. A data set that is its own parent skips the loop and gives
            // just itself.
            if (parent == start) {
                std::vector<const DimOutp *> cycle;
                for (const DimOutp * c = d; c != start;) {
                    cycle.push_back(c);
                    // The search result is used without a check because every data set on the
                    // stack except start was entered in reached together with it.
                    c = std::find_if(reached.begin(), reached.end(),
                                     [c](const auto & r) { return r.first == c; })->second;
                }
                cycle.push_back(start);
                std::reverse(cycle.begin(), cycle.end());
                return cycle;
            }
            // A data set reached by two ways is entered once; without this test a cycle that does
            // not contain start would keep the loop running.
            if (std::none_of(reached.begin(), reached.end(), [parent](const auto & r) { return r.first == parent; })) {
                reached.emplace_back(parent, d);
                pending.push_back(parent);
            }
        }
    }
    return {};
}

} // namespace

bool DataManager::inParentCycle(int id) const {
    Lock lock(m_mutex);
    const DimOutp * start = findLocked(id);
    // An unknown id counts as not being in a cycle.
    return start != nullptr && !parentCycleThrough(start).empty();
}

bool DataManager::relinkParents(const std::vector<std::pair<int, int>> & idTable, std::vector<int> * cycle,
                                bool onlyReRead) {
    Lock lock(m_mutex);
    bool all = true;
    for (DimOutp * d : m_data) {
        // The second number of each pair is compared with the ids in the list; with onlyReRead
        // set, data sets that do not appear there keep their links as they are.
        if (onlyReRead && std::none_of(idTable.begin(), idTable.end(),
                                       [d](const std::pair<int, int> & e) { return e.second == d->id(); }))
            continue;
        morvena_data::CreatorBase * creator = d->creator();
        // Only creators of kind 3 have parents to link.
        if (creator == nullptr || creator->creatorKind() != 3)
            continue;
        auto * dataCreator = dynamic_cast<morvena_data::DataCreatorBase *>(creator);
        if (dataCreator == nullptr)
            continue;
        // The call stands on the left of && so that it runs for every data set; the other way
        // round, the first failure would leave all later ones unlinked.
        all = dataCreator->reconnectParents(m_data, idTable) && all;
        // a link that closes a cycle is taken back at once: an update of
        // any data set of the cycle would recurse without end
        const std::vector<const DimOutp *> closed = parentCycleThrough(d);
        if (closed.empty())
            continue;
        dataCreator->clearParents();
        all = false;
        // The ids of several cycles are gathered in one list, each id once. The list is not
        // cleared here, so the caller should pass an empty one to get only the cycles of this
        // call.
        if (cycle != nullptr)
            for (const DimOutp * c : closed)
                if (std::find(cycle->begin(), cycle->end(), c->id()) == cycle->end())
                    cycle->push_back(c->id());
    }
    return all;
}

} // namespace kx_lib
