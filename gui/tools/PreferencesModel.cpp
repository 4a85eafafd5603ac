/*
 * Keeps a working copy of the preferences between load() and apply(). The dialog changes the
 * public fields, confirm() asks about missing folders, and apply() writes the values to the
 * settings, the project and the running receiver. The index k means the same directory in kinds(),
 * global and project throughout. confirm() only reports a refusal, so the caller has to hold back
 * apply() itself.
 */
#include "gui/tools/PreferencesModel.h"

#include <algorithm>

#include "gui/common/MorConfig.h"
#include "gui/common/MorvenaGUIMsgReceiver.h"
#include "model/MorProject.h"
#include "model/PathPlaceholders.h"
#include "platform/gui/MessageBoxes.h"

namespace MORVENA {

// The row order defines the index into global and project, and the loops run to NUM_KINDS without
// checking the table's size. A new row therefore needs NUM_KINDS raised with it.
const std::vector<PreferencesModel::Kind> & PreferencesModel::kinds() {
    static const std::vector<Kind> table = {
        { PathPlaceholders::MATERIALS, "Material DB",
          "Material database directory (replaces placeholder MATERIALS_DIR)", "Global material database directory",
          "Material database directory used in project",
          "The material directory you selected does not exists. Do you really want to keep it?" },
        { PathPlaceholders::USER_MATERIALS, "Material DB",
          "User material database directory (replaces placeholder USER_MATERIALS_DIR)",
          "Global user material database directory", "User material database directory used in project",
          "The user material directory you selected does not exists. Do you really want to keep it?" },
        { PathPlaceholders::CLIMATE, "Climate DB", "Climate database directory (replaces placeholder CLIMATE_DIR)",
          "Global climate database directory", "Climate database directory used in project",
          "The climate data directory you selected does not exists. Do you really want to keep it?" },
        { PathPlaceholders::USER_CLIMATE, "Climate DB",
          "User climate database directory (replaces placeholder USER_CLIMATE_DIR)",
          "Global user climate database directory", "User climate database directory used in project",
          "The user climate data directory you selected does not exists. Do you really want to keep it?" },
        { PathPlaceholders::VOC, "Other DB", "VOC database directory (replaces prefix VOC_DIR)",
          "Global VOC database directory", "VOC database directory used in project",
          "The VOC data directory you selected does not exists. Do you really want to keep it?" },
        { PathPlaceholders::SALT, "Other DB", "Salt database directory (replaces prefix SALT_DIR)",
          "Global Salt database directory", "Salt database directory used in project",
          "The Salt data directory you selected does not exists. Do you really want to keep it?" },
    };
    return table;
}

void PreferencesModel::load(const MorConfig & config, const MorProject * p) {
    // An empty project path can mean an unset directory or no project at all; this flag tells the
    // two apart.
    projectOpen = p != nullptr;
    for (int k = 0; k < NUM_KINDS; ++k) {
        global[k] = config.placeholderPath(kinds()[k].placeholder);
        project[k] = p != nullptr ? p->placeholders.directory(kinds()[k].placeholder) : ZBL::Path();
    }
    textEditor = config.textEditor();
    // In the settings an empty editor text stands for the system's editor. apply() writes it back
    // the same way, so the choice survives a round trip.
    useSystemEditor = textEditor.empty();
    indoorClimateExcel = config.indoorClimateCalcExcel().str();
    verbosityLevel = config.verbosityLevel();
    checkDataAtSolverStart = config.checkDataAtSolverStart;
}

bool PreferencesModel::copyButtonVisible(int kind) const {
    return global[kind].str() != project[kind].str();
}

void PreferencesModel::copyGlobalToProject(int kind) {
    // Only the working copy changes here; the project itself gets the path in apply().
    project[kind] = global[kind];
}

// Only global folders are tested, not those of the project. With kinds 1 and 3 missing, Yes to the
// first question and No to the second returns 3. A Yes is not remembered, so a later call asks
// again.
int PreferencesModel::confirm(PLATFORM::MessageBoxes & boxes) const {
    for (int k = 0; k < NUM_KINDS; ++k) {
        if (global[k].isDirectory())
            continue;
        // Any answer other than Yes counts as a refusal, and the remaining kinds are not asked.
        if (boxes.messageDlg(kinds()[k].question, PLATFORM::MsgDlgType::Confirmation,
                             PLATFORM::mbYes | PLATFORM::mbNo)
            != PLATFORM::mrYes)
            return k;
    }
    return -1;
}

void PreferencesModel::apply(MorConfig & config, MorProject * p, MorvenaGUIMsgReceiver * receiver) const {
    bool projectChanged = false;
    for (int k = 0; k < NUM_KINDS; ++k) {
        const int index = kinds()[k].placeholder;
        if (global[k].str() != config.placeholderPath(index).str())
            config.setPlaceholderPath(index, global[k]);
        // Comparing first keeps a project unmodified when the dialog is accepted without a change
        // to its directories.
        if (p != nullptr && project[k].str() != p->placeholders.directory(index).str()) {
            p->placeholders.setPlaceholder(static_cast<PathPlaceholders::data_directories_t>(index), project[k]);
            projectChanged = true;
        }
    }
    config.setTextEditor(useSystemEditor ? std::string() : textEditor);
    config.setIndoorClimateCalcExcel(ZBL::Path(indoorClimateExcel));
    // The level is limited once, so the settings and the receiver get the same value.
    const int level = boundedVerbosity(verbosityLevel);
    config.setVerbosityLevel(level);
    // The running program takes the level at once, not only at the next start.
    if (receiver != nullptr)
        receiver->verbosityLevel = level;
    config.checkDataAtSolverStart = checkDataAtSolverStart;
    // projectChanged is set only where p is not null, so p needs no test of its own here. The
    // project is marked once, after its directories are all in place.
    if (projectChanged)
        p->setModified(true);
}

int PreferencesModel::boundedVerbosity(int level) {
    // 0 gives 1, 3 stays 3 and 9 gives 6.
    return std::min(6, std::max(1, level));
}

} // namespace MORVENA
