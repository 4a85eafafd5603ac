#ifndef POST_PROCESSOR_DATA_DATAMANAGER_H
#define POST_PROCESSOR_DATA_DATAMANAGER_H

#include <array>
#include <cstdint>
#include <iosfwd>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "base/Parameter.h"
#include "base/Path.h"
#include "base/UnitVector.h"
#include "post_processor/data/Calculate.h"
#include "post_processor/data/Notification.h"
#include "post_processor/data/Regression.h"

class DimOutp;
class Dim2DOutp;
class Dim3DOutp;
class Dim4DOutp;
class ApproxiOutp;
class DimVector2DOutp;

namespace morvena_data {
class CalcTwo2DModelBase;
class CreatorBase;
}

namespace kx_lib {

/*! Owns the post-processor's data sets and hands them out by id.

    Data sets enter through add() (directly, or through the file reads and
    the derivations that end with it) and leave through remove(),
    removeById() or the manager's destruction, which deletes them. Lookups
    run in the order of addition; kind-checked lookups give null for a data
    set of another kind or class.

    Files are read by extension (fileKindOfName(): ".dat", ".cli", ".out",
    ".ccd", ".q6o", ".q6b", any case); readFile() answers with a read-error
    code (readErrorText()) and a text. writeData() writes version-4 files
    (kind 1), version-5 results (2), ".cli" (3) and ".ccd" (4) files.

    Derived data sets get the creator that rebuilds them from their parents;
    a derivation that fails adds nothing and deletes what it built.

    Threads: the operations run on the GUI thread, except updateData(),
    which the chart window's live update calls on its worker. Removals and
    creator updates take one manager lock, so a data set is never deleted
    while its creator rebuilds it (and a rebuild never meets a parent that
    is being deleted).
*/
class DataManager {
public:
    DataManager();
    DataManager(const DataManager &) = delete;
    DataManager & operator=(const DataManager &) = delete;
    /*! Deletes every data set. */
    virtual ~DataManager();

    // --- lookup and lists ---

    DimOutp * data(int id) const;
    Dim2DOutp * data2D(int id) const;
    Dim3DOutp * data3D(int id) const;
    Dim4DOutp * data4D(int id) const;
    ApproxiOutp * dataApproximation(int id) const;
    /*! The vector output (kind 6) with that id; nothing in the program
        makes one, so this is null unless one was added. */
    DimVector2DOutp * dataVector(int id) const;
    /*! Ids in list order, of all data sets (\a kind 0) or of one kind. */
    std::vector<int> dataIds(int kind = 0) const;
    std::size_t count(int kind = 0) const;
    bool isEmpty() const;
    /*! The list, for reading. */
    const std::vector<DimOutp *> & dataSets() const { return m_data; }
    bool anyModified() const;
    /*! Clears \a names and appends each data set's file name in list order. */
    void fileNames(std::vector<std::string> & names) const;
    void clearChartIndices();
    /*! 1 as soon as one data set can be updated; else the status of the
        last data set; 4 for an empty manager. */
    int updateStatus() const;

    // --- adding and removing ---

    /*! Appends \a dataSet (once) and takes ownership; its id, 0 for null. */
    int add(DimOutp * dataSet);
    /*! Deletes \a dataSet when the manager holds it and nulls the pointer:
        1; else 0 and nothing changed. */
    int remove(DimOutp *& dataSet);
    int removeById(int id);
    /*! Rebuilds data set \a id through its creator under the manager's
        lock; false with the creator's text (or "Id not valid"). */
    bool updateData(int id, std::string & errorText, clib::Notification * notification);

    // --- files ---

    /*! Reads \a file into a new data set (not added) stored in \a result;
        0 or a read-error code, with the reason in \a errorText. \a reference
        (a file or folder, may be empty) is what the file creator keeps the
        file's relative path against. Nothing is left in \a result, and
        nothing leaks, on failure. */
    int readFile(const ZBL::Path & file, clib::Notification * notification, DimOutp *& result,
                 const ZBL::Path & reference, std::string & errorText);
    /*! readFile() and add(); the new id, or -1 with the reader's text, the
        code's text and "\nFile: <path>". */
    int addFile(const ZBL::Path & file, const ZBL::Path & reference, std::string & errorText,
                clib::Notification * notification = nullptr);
    /*! As addFile(), but only a data set of \a kind is added ("Wrong type");
        -1 without touching \a errorText when the file does not exist. */
    int addFileOfKind(const ZBL::Path & file, const ZBL::Path & reference, int kind, std::string & errorText,
                      clib::Notification * notification = nullptr);
    /*! Writes data set \a id in file kind \a kind (1 version-4 file,
        2 version-5 result, 3 ".cli", 4 ".ccd"); false with a text for an
        unknown id, a combination that cannot be written, or a writer that
        failed. */
    bool writeData(int id, const ZBL::Path & file, std::string & errorText, int kind);

    // --- buffers ---

    /*! Reads one data set of kind 1, 2, 3 or 5 from its binary form and
        adds it; its id, or 0 when nothing could be read (a damaged buffer
        adds nothing). \a flag is accepted for the callers' sake; the
        readers take none. */
    int addFromBuffer(std::istream & buffer, int flag);
    /*! Binds the parents of every derived data set again after a read from
        buffers: \a idTable maps stored ids to the ids of the re-read data
        sets. True when every derived data set found its parents.
        A link that would close a cycle of parent links (a data set its own
        parent, or a parent of one of its ancestors: a damaged file) is not
        kept: that data set stays without parents (update status 2), the
        result is false, and the ids of the data sets of the cycle go to
        \a cycle (when given).
        With \a onlyReRead, only the data sets the table names as re-read
        are bound again: the parent ids the others keep are ids of this
        run, which the stored ids of a file written in another run may
        equal. */
    bool relinkParents(const std::vector<std::pair<int, int>> & idTable, std::vector<int> * cycle = nullptr,
                       bool onlyReRead = false);
    /*! True when the parent links of the derived data sets lead from data
        set \a id back to itself (a damaged file can bind a data set to
        itself or to its own descendants; updating such a set never ends). */
    bool inParentCycle(int id) const;

    // --- empty and derived data sets (id, or -1 with a text) ---

    int addEmpty2D(std::uint32_t n);
    int addEmpty3D();
    int addEmpty4D();
    int addEmptyApproximation();
    /*! A time series of the two vectors (times and values), kept by its
        Creator2DFromArray with \a description. */
    int addFromArrays(const ZBL::UnitVector & x, const ZBL::UnitVector & y, const std::string & description,
                      std::string & errorText);
    /*! A time series computed from one by an operator ("Parent not valid."). */
    int addCalcFromDim2D(int parentId, morvena_data::Calculate::Operator operatorKind, double operand,
                         bool onValues, std::string & errorText);
    /*! ((P1 op1 P2) op2 P3) ... ("parent not valid"). */
    int addFromMultipleDim2D(const std::vector<int> & parentIds,
                             const std::vector<morvena_data::Calculate::Operator> & operators,
                             std::string & errorText);
    /*! A time series cut from a profile (cut kinds 1 and 2). */
    int add2DFromDim3D(int profileId, int cutKind, unsigned index);
    bool update2DFromDim3D(int profileId, int seriesId, int cutKind, unsigned index);
    /*! Cut kinds 7 and 8 at the field's current time step only. */
    bool update2DFromDim4D(int fieldId, int seriesId, int cutKind, unsigned index);
    /*! Maximum, minimum and mean of a profile over its coordinate: their
        ids, each -1 on failure. */
    std::array<int, 3> addStatisticsFromDim3D(int profileId);
    int addCutFromDim4D(int fieldId, int cutKind, unsigned a, unsigned b);
    int add3DCutFromDim3D(int profileId, const std::vector<unsigned> * selection1,
                          const std::vector<unsigned> * selection2);
    int add3DCutFromDim4D(int fieldId, int cutKind, unsigned index);
    /*! Smoothing (model type 2) with the factor as its real parameter 0
        ("Parent data ID not valid", "No valid calculation model"). */
    int addCalcOne2D(int parentId, int modelType, double factor, std::string & errorText);
    /*! Two-input models 0 (join), 3 to 7; the begin and end times and the
        step from \a input1, \a input2 and \a output ("Parent data IDs not
        valid", "No valid calculation model"). */
    int addCalcTwo2D(int parentId1, int parentId2, const ZBL::Parameter & input1, const ZBL::Parameter & input2,
                     const ZBL::Parameter & output, int modelType, std::string & errorText);
    /*! The VTT mould index of a temperature and a humidity series, hourly;
        named by both series' names. */
    int addMouldIndex(int temperatureId, int humidityId, const ZBL::Parameter & input1,
                      const ZBL::Parameter & input2, int p0, int p1, double p2, std::string & errorText);
    int addWoodDegradation(int temperatureId, int humidityId, const ZBL::Parameter & input1,
                           const ZBL::Parameter & input2, const ZBL::Parameter & output, int p0,
                           std::string & errorText);
    /*! An approximation of a copy of \a series (ApproxiOutp::ParameterError
        passes). */
    int addApproximation(const Dim2DOutp & series, int model, const ApproximationParameterList & parameters,
                         const std::vector<double> & weights);
    int addApproximationFromArrays(const ZBL::UnitVector & x, const ZBL::UnitVector & y, int model,
                                   const ApproximationParameterList & parameters,
                                   const std::vector<double> & weights);

    // --- isopleths ---

    /*! The time series of isopleth \a curve (0..5) of substrate class
        \a substrateClass (0..3), made on first request and again after it
        was removed; null for an empty curve and for numbers outside these
        ranges. */
    Dim2DOutp * isoplethData(int substrateClass, int curve);

private:
    /*! add() for a data set the manager built itself (id, or -1 for null). */
    int adopt(DimOutp * dataSet);
    DimOutp * findLocked(int id) const;
    /*! The relative path of \a file against \a reference (step 4 of a read). */
    static std::string relativeFileName(const ZBL::Path & file, const ZBL::Path & reference);
    int readVersion4(const std::string & file, clib::Notification * notification, DimOutp *& result,
                     const std::string & relative, std::string & errorText);
    int readVersion5(const std::string & file, clib::Notification * notification, DimOutp *& result,
                     const std::string & relative, std::string & errorText);
    int readVersion6(const ZBL::Path & file, DimOutp *& result, const std::string & relative,
                     std::string & errorText);
    bool writeSeries(const Dim2DOutp & series, const std::string & file, std::string & errorText, int kind);
    /*! A new time series from two time series through \a model (owned
        from the call on); \a name, when not empty, names it. */
    int addTwoInputModel(const Dim2DOutp & parent1, const Dim2DOutp & parent2,
                         morvena_data::CalcTwo2DModelBase * model, const std::string & name,
                         std::string & errorText);
    /*! A VTT model of a temperature and a humidity series (\a model owned
        from the call on), named by both series. */
    int addClimateModel(int temperatureId, int humidityId, morvena_data::CalcTwo2DModelBase * model,
                        std::string & errorText);
    /*! A cut or statistic into a new time series already filled: its
        creator attached and the series added. */
    int adoptWithCreator(DimOutp * dataSet, morvena_data::CreatorBase * creator);

    mutable std::recursive_mutex    m_mutex;
    std::vector<DimOutp *>          m_data;
    std::array<std::array<int, 6>, 4> m_isoplethIds;
};

} // namespace kx_lib

#endif // POST_PROCESSOR_DATA_DATAMANAGER_H
