/*
 * Applies the rules of the output file dialog to plain values, so they work without widgets.
 * check() goes through name, folder, format, grid and species in that order and reports the first
 * refusal. renameReferences() keeps the link between files and their formats or grids, which is by
 * name only, and uses users() to see whether there is anything to ask about.
 */
#include "gui/outputs/OutputFileModel.h"

#include "base/StringUtils.h"
#include "gui/common/NewOutputFileRules.h"
#include "model/MorOutputFile.h"
#include "model/MorOutputFormat.h"
#include "model/MorProject.h"
#include "platform/gui/MessageBoxes.h"

namespace MORVENA {

std::string OutputFileModel::nameOnExit(const std::string & text) {
    return NewOutputFileRules::withOutExtension(text);
}

// Only a truly empty text gets the default name; blanks alone go through the extension rule.
std::string OutputFileModel::nameOnOk(const std::string & text) {
    return text.empty() ? std::string("temp.out") : nameOnExit(text);
}

bool OutputFileModel::takesSpecies(const MorOutputFormat & format) {
    return format.type == MorOutputFormat::FIELD
           && (format.quantity == MorOutputFormat::F_SALT || format.quantity == MorOutputFormat::F_SALTMOLAL
               || format.quantity == MorOutputFormat::F_SALTMOLNUM);
}

std::string OutputFileModel::check(const Entry & entry, const MorProject & project, bool saltOption,
                                   MorOutputFile & file) {
    const MorOutputs & o = project.outputs;
    const std::string name = nameOnOk(entry.name);
    // Compared after the extension rule, as the stored names are. An unchanged name skips the
    // search, since the definition would otherwise clash with itself.
    if (name != entry.currentName) {
        for (const MorOutputFile & f : o.files)
            if (f.name == name)
                return "An output file with the filename '" + name
                       + "' already exists. Please enter a different filename!";
    }
    // A result file is written inside the project's output folder only.
    const std::string folder = NewOutputFileRules::folderRefusal(name);
    if (!folder.empty())
        return folder;
    // Entry 0 is the placeholder, so entry n stands for list element n - 1: with three formats, 1
    // to 3 pass while 0 and 4 are refused. The grid check works the same way.
    if (o.formats.empty() || entry.formatEntry < 1 || entry.formatEntry > static_cast<int>(o.formats.size()))
        return "Output format missing. Please create an output format first!";
    if (o.grids.empty() || entry.gridEntry < 1 || entry.gridEntry > static_cast<int>(o.grids.size()))
        return "Output grid missing. Please create an output grid first!";
    const MorOutputFormat & format = o.formats[static_cast<std::size_t>(entry.formatEntry - 1)];
    // Without the salt option, or for a flux format, the species already in the file is kept.
    if (saltOption && format.type == MorOutputFormat::FIELD) {
        if (takesSpecies(format)) {
            const std::string species = ZBL::trim_copy(entry.speciesText, " \t\r\n");
            if (species.empty())
                return "Species ID string required!";
            // The text is trimmed by now, so only an inner blank counts: " NaCl " passes, "NaCl
            // KCl" does not.
            if (species.find_first_of(" \t") != std::string::npos)
                return "Each output file defines the output for one salt species. Please enter one species ID "
                       "string only!";
            file.species = species;
        }
        else {
            file.species.clear();
        }
    }
    // The file is written only after the last check, so a refused entry leaves it untouched.
    file.name = name;
    return "";
}

std::size_t OutputFileModel::users(const MorProject & project, bool grid, const std::string & name) {
    std::size_t n = 0;
    for (const MorOutputFile & f : project.outputs.files)
        if ((grid ? f.gridName : f.formatName) == name)
            ++n;
    return n;
}

bool OutputFileModel::renameReferences(MorProject & project, bool grid, const std::string & oldName,
                                       const std::string & newName, PLATFORM::MessageBoxes & boxes) {
    if (oldName == newName || users(project, grid, oldName) == 0)
        return true;
    const std::string question = std::string("At least one output file definition uses this output ")
                                 + (grid ? "grid" : "format")
                                 + ". Since it was renamed, the references in all file definitions need to be "
                                   "renamed as well. Proceed?";
    // Any answer but Yes counts as No, and nothing has been changed up to this point.
    if (boxes.messageDlg(question, PLATFORM::MsgDlgType::Confirmation, PLATFORM::mbYes | PLATFORM::mbNo)
        != PLATFORM::mrYes)
        return false;
    for (MorOutputFile & f : project.outputs.files) {
        // Taken by reference so that the assignment below reaches the project's own definition.
        std::string & reference = grid ? f.gridName : f.formatName;
        if (reference == oldName)
            reference = newName;
    }
    project.setModified(true);
    return true;
}

} // namespace MORVENA
