/*
 * Runs one project conversion, from the C export down to the written files. _convert_project
 * resets the state of an earlier run and calls do_convert, which fills a ProjectData part by part,
 * hands it to SaveProjectFile and frees it on success and failure alike. OpenMorInputFile stores a
 * part's open file and version record in that ProjectData. The error text lives in the shared
 * library() state instead, so it outlasts the record and can be fetched afterwards.
 */
#include "projconv/mor_remodo.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

#include "projconv/lib_text.h"
#include "projconv/mor_env.h"
#include "projconv/mor_indisc.h"
#include "projconv/mor_ininit.h"
#include "projconv/mor_inmat.h"
#include "projconv/mor_inoutp.h"
#include "projconv/mor_inspec.h"
#include "projconv/mor_parts.h"
#include "projconv/mor_print.h"

namespace projconv {

namespace {

const char * const DRIVER_CTX = "mor_remodo::do_convert()";
const char * const FREE_CTX = "mor_remodo::FreeInputData()";
const char * const OPEN_CTX = "mor_remodo::OpenMorInputFile()";

bool isRootOrEmpty(const std::string & dir) {
    // True for an empty path as well as for "/" or "//"; "/opt" fails at its second character.
    return dir.find_first_not_of("/\\") == std::string::npos;
}

} // namespace

ProjectData::ProjectData() = default;
ProjectData::~ProjectData() = default;

std::string libraryDirectory() {
    Dl_info info;
    // Asks the dynamic linker which loaded object contains this very function; dladdr returns 0
    // when it finds none.
    if (::dladdr(reinterpret_cast<void *>(&libraryDirectory), &info) == 0 || info.dli_fname == nullptr)
        return std::string();
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::absolute(info.dli_fname, ec);
    return ec ? std::string() : file.parent_path().string();
}

std::string converterDirectoryFor(const std::string & path) {
    std::string dir = path;
    std::error_code ec;
    // A path that is no existing folder loses its last part: "/opt/conv/tool" becomes "/opt/conv".
    // When nothing can be cut, the cleared string leads to the library's folder below.
    if (!std::filesystem::is_directory(dir, ec) && !cutLastPathPart(dir))
        dir.clear();
    // never the root of the file system, never a guess by the working folder
    if (isRootOrEmpty(dir))
        dir = libraryDirectory();
    return dir;
}

InputFile * OpenMorInputFile(const std::string & ctx, ProjectData & pd, PartKind part,
                             const char * explicitName, const std::string & defaultName)
{
    const std::string & dir = pd.projectDirectory;
    FilePtr f;
    if (explicitName != nullptr)
        f = openFile(ctx, pd.log, nullptr, dir, explicitName, "r");
    else if (pd.envire && !pd.envire->notAProject) {
        const std::string & name = pd.partNames[part];
        // names from the index stay inside the project folder
        if (isSpecified(name) && !staysInFolder(name))
            ProjectConvertError(OPEN_CTX, libMsg(30), libErr(30), name);
        f = openFile(ctx, pd.log, nullptr, dir, name, "r");
    }
    else
        f = openFile(ctx, pd.log, nullptr, dir, defaultName, "s");
    // Stored before the version is read, so the record already owns the file if that step throws.
    // The returned pointer is borrowed and ends when this slot is reset or refilled.
    pd.partFiles[part] = std::move(f);
    InputFile * file = pd.partFiles[part].get();
    pd.lastOpened = file;
    pd.versions[part] = Versions(OPEN_CTX, pd.log, 2, "mor_enums.h", *file, library().language, "Version",
                                 std::move(pd.versions[part]));
    return file;
}

void FreeInputData(ProjectData * pd) {
    if (pd == nullptr)
        return;
    // The records go in the reverse of the PartKind order, and before the files they were read
    // from are closed. The envire record stays; do_convert releases it afterwards.
    HandleDiscData(FREE_CTX, pd->log, pd, 5, nullptr);
    HandleOutpData(FREE_CTX, pd, 5, nullptr);
    HandleSpecData(FREE_CTX, pd, 5, nullptr);
    HandleMatData(FREE_CTX, pd->log, pd, 5, nullptr);
    HandleInitData(FREE_CTX, pd, 5, nullptr);
    for (int i = 0; i < NUM_PARTS; ++i) {
        pd->partFiles[i].reset();   // read only: nothing to put in place
        FreeKeyWord(pd->log, pd->versions[i]);
        pd->partNames[i].clear();
    }
    // It pointed into partFiles, whose entries are gone now.
    pd->lastOpened = nullptr;
    pd->created.clear();
    pd->lastEdit.clear();
    pd->projectDirectory.clear();
    pd->projectFileName.clear();
}

int do_convert(int argc, char ** argv) {
    LibraryState & state = library();
    const std::string project = argc > 1 ? argv[1] : "";
    std::string logDir = project;
    // "/a/b/index" logs to "/a/b/read.log", and an index directly under the root to "/read.log".
    // Without a folder part the log lands in the working folder.
    std::string logPath = cutLastPathPart(logDir) ? joinPath(logDir.empty() ? "/" : logDir, "read.log")
                                                  : std::string("read.log");
    replaceChar(logPath, '\\', '/');
    std::ofstream logStream(logPath, std::ios::binary | std::ios::trunc);
    // A log that cannot be opened does not stop the conversion; it runs with a null log.
    Log log = logStream ? &logStream : nullptr;
    state.converterDirectory = converterDirectoryFor(argc > 0 ? argv[0] : "");

    std::unique_ptr<ProjectData> pd(new ProjectData);
    pd->log = log;
    // Swallows exceptions so that a failed cleanup cannot replace the result being returned; the
    // record is destroyed even then.
    auto freeAll = [&]() {
        try {
            FreeInputData(pd.get());
            HandleEnvire(DRIVER_CTX, pd.get(), argc, argv, 5);
        }
        catch (...) {
        }
        pd.reset();
    };
    try {
        // Must come first: OpenMorInputFile chooses between index names and default names by
        // envire.
        HandleEnvire(DRIVER_CTX, pd.get(), argc, argv, 2);
        HandleInitData(DRIVER_CTX, pd.get(), 2, nullptr);
        HandleMatData(DRIVER_CTX, log, pd.get(), 2, nullptr);
        HandleOutpData(DRIVER_CTX, pd.get(), 2, nullptr);
        HandleSpecData(DRIVER_CTX, pd.get(), 2, nullptr);
        HandleDiscData(DRIVER_CTX, log, pd.get(), 2, nullptr);
        // Overrides both values after all parts are read and before anything is saved.
        if (pd->init && pd->init->EquCoupl == EQU_MOISTURE_AIR_ENERGY) {
            pd->init->NumBalEqu = 2;
            pd->init->EquSet = 2;
        }
        SaveProjectFile(pd.get());
    }
    catch (const ConvertError &) {
        freeAll();
        return 1;
    }
    catch (const std::bad_alloc &) {
        state.errorText = std::string("ERROR IN ") + DRIVER_CTX + "\nmemory allocation error\n";
        freeAll();
        return 1;
    }
    catch (const std::exception & ex) {
        // Keeps a more specific text that was set before the exception arrived here.
        if (state.errorText.empty())
            state.errorText = std::string("ERROR IN ") + DRIVER_CTX + "\n" + ex.what() + "\n";
        freeAll();
        return 1;
    }
    freeAll();
    return 0;
}

} // namespace projconv

extern "C" {

const char * _get_version() {
    return "1.6.5";
}

const char * _get_error_msg() {
    // The pointer refers to the library's own string, so callers must copy the text before the
    // next conversion changes it.
    return projconv::library().errorText.c_str();
}

bool _convert_project(const char * converterPath, const char * projectFile) {
    // Null arguments become empty strings, and the copies give do_convert the writable argv it
    // expects.
    std::string converter = converterPath != nullptr ? converterPath : "";
    std::string project = projectFile != nullptr ? projectFile : "";
    projconv::resetConversionState();
    char * argv[] = { &converter[0], &project[0], nullptr };
    try {
        return projconv::do_convert(2, argv) == 0;
    }
    catch (...) {
        // No C++ exception may cross the C interface.
        return false;
    }
}

}
