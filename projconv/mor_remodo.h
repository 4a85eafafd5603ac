#ifndef PROJCONV_MOR_REMODO_H
#define PROJCONV_MOR_REMODO_H

// The conversion driver: the project record, the order of the parts, the
// opening of a part file, and the library's exports.

#include <memory>
#include <string>

#include "projconv/lib_error.h"
#include "projconv/lib_files.h"
#include "projconv/lib_keywords.h"

namespace projconv {

struct ENVIRE;
struct INIT;
struct MAT;
struct SPEC;
struct OUTP;
struct DISC;

/*! The five part files of an old project, in this order. */
enum PartKind { PART_INIT, PART_MAT, PART_SPEC, PART_OUTP, PART_DISC, NUM_PARTS };

/*! One conversion: the names of the old project, its open part files and
    the records of its parts. */
struct ProjectData {
    ProjectData();
    ~ProjectData();
    ProjectData(const ProjectData &) = delete;
    ProjectData & operator=(const ProjectData &) = delete;

    Log                     log = nullptr;      ///< "read.log", or null.
    std::string             created;
    std::string             lastEdit;
    std::string             partNames[NUM_PARTS];   ///< Part file names from the index.
    std::string             projectDirectory;
    std::string             projectFileName;
    FilePtr                 partFiles[NUM_PARTS];
    InputFile *             lastOpened = nullptr;
    KeywordPtr              versions[NUM_PARTS];
    bool                    hasComments = false;
    std::string             comments;
    std::unique_ptr<ENVIRE> envire;
    std::unique_ptr<INIT>   init;
    std::unique_ptr<MAT>    mat;
    std::unique_ptr<SPEC>   spec;
    std::unique_ptr<OUTP>   outp;
    std::unique_ptr<DISC>   disc;
};

/*! Runs one conversion: argv[0] names the converter folder (or a file in
    it), argv[1] the old project index (or its folder). 0 on success, 1 after
    an error (the error text tells which). */
int do_convert(int argc, char ** argv);

/*! Frees the part records, closes the part files, frees the version
    records and empties the names. */
void FreeInputData(ProjectData * pd);

/*! Opens the part file \a part (an explicit name, the index's name, or the
    default name searched upwards from the project folder) and reads its
    version. */
InputFile * OpenMorInputFile(const std::string & ctx, ProjectData & pd, PartKind part,
                             const char * explicitName, const std::string & defaultName);

/*! The folder of the data files for the converter path \a path: the path
    when it is an existing folder, else its parent; the folder of this
    library when that is empty or the root. */
std::string converterDirectoryFor(const std::string & path);

/*! The folder of this library (empty when unknown). */
std::string libraryDirectory();

} // namespace projconv

// The exports of the shared library. _convert_project answers a C bool: true
// when the conversion succeeded, false otherwise (the reason is then in
// _get_error_msg()).
extern "C" {
__attribute__((visibility("default"))) const char * _get_version();
__attribute__((visibility("default"))) const char * _get_error_msg();
__attribute__((visibility("default"))) bool _convert_project(const char * converterPath, const char * projectFile);
}

#endif // PROJCONV_MOR_REMODO_H
