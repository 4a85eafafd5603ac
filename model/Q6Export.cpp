/*
 * Exports a project to the version-6 format while the caller's project stays unchanged, since all
 * edits are made on a copy. The target name is settled first, then unused definitions are dropped
 * on request, and finally the copy is converted and written as XML. ZBL and standard exceptions
 * from these last two stages become messages and an outcome in the returned result.
 */
#include "model/Q6Export.h"

#include <exception>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "model/MorProject.h"
#include "model/Q6Conversion.h"

namespace MORVENA {

namespace {

const char * const FUNC_ID = "[Q5ToQ6ConvertStart::convert]";

} // namespace


ZBL::Path q6OutputFile(const ZBL::Path & outputFolder, const ZBL::Path & projectFile) {
    ZBL::Path file = outputFolder;
    // Folder "out" and project file "a/house.x" give "out/house.q6p".
    if (projectFile.isValid())
        file /= projectFile.filename().withoutExtension();
    file.addExtension("q6p");
    return file;
}


Q6ExportResult exportProjectToQ6(const MorProject & project, const Q6ExportOptions & options) {
    Q6ExportResult result;
    result.outputFile = q6OutputFile(options.outputFolder, project.projectFile);

    // Made outside the try blocks, so an exception thrown while copying reaches the caller.
    MorProject copy(project);
    if (options.removeUnused) {
        ZBL::message("Removing unused definitions.\n", ZBL::MSG_PROGRESS, FUNC_ID, 1);
        try {
            copy.removeUnused();
        }
        catch (ZBL::Exception & ex) {
            ex.writeToMessageHandler();
            ZBL::message("Invalid content in project file.", ZBL::MSG_ERROR, FUNC_ID, -1);
            // Returning here keeps the conversion from starting, so no material or climate files
            // have been written yet.
            result.outcome = Q6ExportResult::INVALID_CONTENT;
            return result;
        }
        catch (std::exception & ex) {
            ZBL::message(std::string("Invalid content in project file: ") + ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
            result.outcome = Q6ExportResult::INVALID_CONTENT;
            return result;
        }
    }

    try {
        const ZBL::Path projectDir = project.projectFile.isValid() ? project.projectFile.parentPath() : ZBL::Path();
        Project::Q5toQ6Conversion(copy, projectDir, options.copyAllFiles, options.materialsPath, options.climatePath,
                                  options.ignoreNonValidMaterials);
        ZBL::message(ZBL::FormatString("Writing to output file '%1'.\n").arg(result.outputFile), ZBL::MSG_PROGRESS,
                     FUNC_ID, -1);
        // Reached only once every conversion step has succeeded; the success text waits for the
        // write, and the outcome keeps its initial value.
        copy.writeXML(result.outputFile);
        result.text = "Conversion successful. MORVENA6 project file saved to:\n" + result.outputFile.str();
    }
    catch (ZBL::Exception & ex) {
        // The exception reports its own chain first, then one closing line follows.
        ex.writeToMessageHandler();
        ZBL::message("Error converting project.", ZBL::MSG_ERROR, FUNC_ID, -1);
        result.outcome = Q6ExportResult::CONVERSION_FAILED;
        result.text = std::string(ex.what()) + "\nError converting project.";
    }
    catch (std::exception & ex) {
        result.outcome = Q6ExportResult::CONVERSION_FAILED;
        result.text = std::string(ex.what()) + "\nError converting project.";
        ZBL::message(result.text, ZBL::MSG_ERROR, FUNC_ID, -1);
    }
    return result;
}

} // namespace MORVENA
