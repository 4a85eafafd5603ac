#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_DATASETINFO_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_DATASETINFO_H

#include <array>
#include <string>
#include <vector>

class DimOutp;
class DimValue;

namespace kx_lib {
class DataManager;
}

/*! What the information window shows of one data set: its name and kind,
    the numbers of values and the extremes of each quantity with the
    quantities' titles, and how the data set was made. Widget-free; the
    window (TInfoForm) puts these texts into its labels. */
class DataSetInfo {
public:
    /*! Rows and columns of the table of quantities. */
    enum Row { RowX = 0, RowY = 1, RowZ = 2, RowT = 3 };
    enum Column { ColNumber = 0, ColMaximum = 1, ColMinimum = 2, ColLabel = 3 };
    /*! The page that tells how the data set was made. */
    enum CreatorPage { NoCreatorPage = 0, FilePage = 1, DataPage = 2, CalculatedPage = 3 };

    /*! Everything about \a data. A derived data set whose creator has not
        found its parents yet looks them up in \a store's data sets. */
    static DataSetInfo describe(DimOutp & data, const kx_lib::DataManager & store);

    /*! A number as the window shows it; empty for an invalid value. */
    static std::string valueText(const DimValue & value);

    std::string name;
    std::string outputType;                         ///< "2D Output", ...; empty for other kinds
    std::array<std::array<std::string, 4>, 4> cells; ///< [Row][Column]

    CreatorPage creatorPage = NoCreatorPage;
    std::string creatorType;                        ///< the creator kind's text
    std::string fileName;                           ///< absolute file name of a file creator
    std::string fileKind;
    std::string dataKind;
    std::vector<std::string> parents;               ///< names of the parents of a derived data set
    std::string calculatedKind;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_DATASETINFO_H
