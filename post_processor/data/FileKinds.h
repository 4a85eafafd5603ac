#ifndef POST_PROCESSOR_DATA_FILEKINDS_H
#define POST_PROCESSOR_DATA_FILEKINDS_H

#include <string>

namespace DATAIO {
class DataIO;
class GeoFile;
}

/*! How to read a file before reading it.

    File kinds by extension (any case, with or without the dot): 0 "dat"
    version-4 result, 1 "cli" old climate file, 2 "out" version-5 result,
    3 "ccd" climate file, 4 "q6o"/"q6b" version-6 result, 5 anything else.
*/
int fileKindOfName(const std::string & fileName);

/*! The kind of data set (1 time series, 2 profile, 3 field; for version-4
    files the head's kind as it is, so 5 and 6 too) that \a fileName gives,
    from its header only; 0 when that cannot be told. Errors of the
    version-6 readers (ZBL::Exception) pass to the caller. */
int outputDimension(const std::string & fileName);

/*! As outputDimension(); for version-4 files also the quantity of the head
    into \a quantity (emptied first), and 1 for a head without a kind. */
int outputDimensionInfo(const std::string & fileName, std::string & quantity);

/*! As outputDimensionInfo(), but 0 for a version-4 file whose head is not
    a result file's head (the scan of a result folder lists results only). */
int resultDimensionInfo(const std::string & fileName, std::string & quantity);

/*! The geometry file that the read header of \a result names, looked up in
    the result's folder: a new GeoFile (owned by the caller, not read yet)
    whose filename is the absolute path; null with an empty \a errorText for
    a time series (no geometry needed), null with "File not exists:\n" and
    the path for a missing file, and with "Cannot read from directory:\n"
    and the result's path when no folder can be formed. A name that is
    absolute or leads out of the result's folder ("..") is not looked up:
    it counts as missing. With \a headerRead false an undetermined header
    is read first. */
DATAIO::GeoFile * findGeometryFile(DATAIO::DataIO & result, std::string & errorText, bool headerRead);

#endif // POST_PROCESSOR_DATA_FILEKINDS_H
