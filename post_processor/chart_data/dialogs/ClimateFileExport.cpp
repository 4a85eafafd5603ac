/*
 * Writes chosen time series as climate files into one folder, one file per series. Each id is
 * looked up in the store, its file path is built by targetFile, and the writer for the file type
 * does the rest. Every series is handled on its own, so a failure is collected as text and the
 * next series is still tried.
 */
#include "post_processor/chart_data/dialogs/ClimateFileExport.h"

#include "base/Exception.h"
#include "post_processor/data/ClimateSeriesFiles.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim2DOutp.h"

std::string ClimateFileExport::acceptedFolder(const std::string & text) {
    if (text.empty())
        return std::string();
    return ZBL::Path(text).isDirectory() ? text : std::string();
}

ZBL::Path ClimateFileExport::targetFile(const ZBL::Path & folder, const std::string & name, int fileType) {
    // Only the last part of the name is kept: "runs/wall.dat" with type Ccd becomes "wall.ccd" in
    // the folder. Other types than Ccd get "cli".
    ZBL::Path file(name);
    file = file.withoutExtension();
    file.addExtension(fileType == Ccd ? "ccd" : "cli");
    return folder / file.filename();
}

std::string ClimateFileExport::savedMessage(std::size_t count) {
    return std::to_string(count) + " file saved.";
}

ClimateFileExport::Result ClimateFileExport::write(kx_lib::DataManager & store, const std::vector<int> & ids,
                                                   const ZBL::Path & folder, int fileType, bool cyclic,
                                                   const std::string & comment) {
    Result result;
    for (int id : ids) {
        Dim2DOutp * series = store.data2D(id);
        if (series == nullptr)
            continue;
        // Declared outside the try block so that the error text can name the file; it is still
        // empty when building the path failed, and then the series name is used.
        std::string target;
        std::string error;
        bool ok = false;
        try {
            target = targetFile(folder, series->name(), fileType).str();
            // The usage flag reaches the CLI writer only.
            ok = fileType == Ccd ? kx_lib::writeCCD(*series, target, comment, &error)
                                 : kx_lib::writeCLI(*series, target, cyclic, comment, &error);
        } catch (const ZBL::Exception & e) {
            error = e.what();
        } catch (const std::exception & e) {
            error = e.what();
        }
        if (ok) {
            series->setModified(false);
            result.written.push_back(target);
        } else {
            result.errors.push_back((error.empty() ? std::string("The file could not be written.") : error)
                                    + "\nFile: " + (target.empty() ? series->name() : target));
        }
    }
    return result;
}
