#ifndef POST_PROCESSOR_CHART_DATA_RESULTFOLDERSCAN_H
#define POST_PROCESSOR_CHART_DATA_RESULTFOLDERSCAN_H

#include <cstdint>
#include <string>

#include "post_processor/chart_data/TDimOutpDirStruct.h"

class DimValue;
class Dim2DOutp;
class Dim3DOutp;
class Dim4DOutp;

namespace PLATFORM {
class MessageBoxes;
}

/*! Files of one results folder written this close together (seconds)
    belong to the same run. */
constexpr std::int64_t SameRunSeconds = 10;

/*! Scans the result folders beside the version-4 project file \a project
    (sub-folders "Fields"/"Felder"/"Champs", "Fluxes"/"Fluesse",
    "Loads"/"Lasten"/"Charges", "Sources"/"Quellen" and "MatProps", names
    and the extension ".dat" in any case) into \a dirs. The newest files of
    a folder are current: each is at most SameRunSeconds older than the one
    before it; in the fields folder an older file stays current unless it
    is also more than SameRunSeconds older than the restart file
    "restart.txt". False, with \a dirs unchanged, for a project file that
    does not exist; false when no result file was found. Entries get the
    keys 0, 1, 2, ... in group order. */
bool ScanResultFolders(TDimOutpDirStruct & dirs, const std::string & project);

/*! The first index whose time (coordinate) is not below \a x; the last
    index when all are below. The search stops at an invalid value. The
    data set must not be empty (its range error passes). */
std::uint32_t FindXIndex(const Dim2DOutp & data, const DimValue & x);
std::uint32_t FindXIndex(const Dim3DOutp & data, const DimValue & x);
std::uint32_t FindXIndex(const Dim3DOutp & data, double x);
std::uint32_t FindYIndex(const Dim3DOutp & data, const DimValue & y);
std::uint32_t FindTimeIndex(const Dim4DOutp & data, double t);

/*! "2D-Output", "3D-Output", "4D-Output", "Approximation Output" for kinds
    1, 2, 3, 5; "Unknown Output" else. */
std::string OutputTypeName(int kind);

/*! The two lines of the error box for a data file that could not be read
    (\a found and \a expected data-set kinds, \a errorCode of the reader). */
std::string FileReadErrorText(int found, int expected, int errorCode, const std::string & fileName);
/*! Shows FileReadErrorText() under "Error". */
void ShowFileReadError(PLATFORM::MessageBoxes & boxes, int found, int expected, int errorCode,
                       const std::string & fileName);

#endif // POST_PROCESSOR_CHART_DATA_RESULTFOLDERSCAN_H
