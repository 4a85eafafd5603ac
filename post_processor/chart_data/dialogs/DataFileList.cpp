/*
 * Collects the modified data sets once, at construction, as entries whose marks the caller can
 * flip before saving. SaveMarked hands the data set of each marked entry to SaveDataSet, which
 * settles the target path, asks before a file is replaced, writes through the data manager and
 * clears the modified flag. The entries are a snapshot: saving neither removes nor unmarks them,
 * so a second SaveMarked would go through the same sets again.
 */
#include "post_processor/chart_data/dialogs/DataFileList.h"

#include <algorithm>

#include "base/Exception.h"
#include "base/Path.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/MessageBoxes.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/DimOutp.h"

DataFileList::DataFileList(DimDataManager & data, PLATFORM::MessageBoxes & boxes, PLATFORM::FileDialogs & dialogs) :
    m_data(data), m_boxes(boxes), m_dialogs(dialogs), m_progress(false, "")
{
    for (int id : m_data.dataIds()) {
        const DimOutp * d = m_data.data(id);
        if (d != nullptr && d->isModified())
            m_entries.emplace_back(d, false);
    }
    // The stable sort keeps data sets with equal paths in the order dataIds() gave them.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const TDimOutpClass & a, const TDimOutpClass & b) { return a.path < b.path; });
}

void DataFileList::InvertMarks(int first, int last) {
    // Clipping allows a loose range: with 4 entries, -1 to 9 flips entries 0 to 3. An empty list
    // makes last -1, so the loop does not run.
    first = std::max(first, 0);
    last = std::min(last, static_cast<int>(m_entries.size()) - 1);
    for (int i = first; i <= last; ++i)
        m_entries[i].selected = !m_entries[i].selected;
}

void DataFileList::SelectAll() {
    for (TDimOutpClass & e : m_entries)
        e.selected = !e.selected;
}

void DataFileList::DeselectAll() {
    for (TDimOutpClass & e : m_entries)
        e.selected = false;
}

void DataFileList::SelectClimateFiles() {
    for (TDimOutpClass & e : m_entries)
        if (e.climate)
            e.selected = !e.selected;
}

bool DataFileList::CanSave() const {
    return std::any_of(m_entries.begin(), m_entries.end(), [](const TDimOutpClass & e) { return e.selected; });
}

bool DataFileList::CanSaveAsClimate() const {
    return CanSave() &&
           std::any_of(m_entries.begin(), m_entries.end(), [](const TDimOutpClass & e) { return e.climate; });
}

int DataFileList::SaveMarked(bool withoutQuestion) {
    int written = 0;
    for (const TDimOutpClass & e : m_entries) {
        if (!e.selected)
            continue;
        // Looked up anew by key, because the entry does not hand out the data set itself; one that
        // is gone is skipped and not counted.
        if (DimOutp * d = m_data.data(e.key))
            written += SaveDataSet(*d, withoutQuestion) ? 1 : 0;
    }
    return written;
}

namespace {

/*! The same file, compared by absolute path. */
bool sameFile(const ZBL::Path & a, const std::string & b) {
    if (b.empty())
        return false;
    // A path that cannot be made absolute counts as a different file. That only changes the
    // wording of the question in SaveDataSet, which is asked either way.
    try {
        return a.absolutePath().str() == ZBL::Path(b).absolutePath().str();
    } catch (ZBL::Exception &) {
        return false;
    }
}

} // namespace

bool DataFileList::SaveDataSet(DimOutp & data, bool withoutQuestion) {
    ZBL::Path path;
    try {
        path = ZBL::Path(data.name()).withoutExtension();
        path.addExtension("dat");
    } catch (ZBL::Exception & e) {
        m_boxes.error("Error", e.what());
        return false;
    }
    if (withoutQuestion) {
        if (path.exists()) {
            const std::string text = sameFile(path, data.fileName())
                ? "The file\n" + path.str() + "\nis the file the data were read from.\nDo you want to replace it?"
                : "The file\n" + path.str() + "\nexists already.\nDo you want to replace it?";
            if (!m_boxes.yesNoDialog("Confirmation", text))
                return false;
        }
    } else {
        PLATFORM::FileDialogOptions options;
        options.defaultExt = "dat";
        options.filter = "Data Files| *.dat";
        try {
            // Without a usable parent directory the dialog starts from the suggested path itself,
            // so the user can still choose a place.
            options.initialDir = path.parentPath().str();
        } catch (ZBL::Exception &) {
            options.initialDir = path.str();
        }
        options.fileName = path.str();
        options.overwritePrompt = true;
        const PLATFORM::FileDialogResult chosen = m_dialogs.saveFile(options);
        if (!chosen.accepted || chosen.file().empty())
            return false;
        path = ZBL::Path(chosen.file());
    }

    // Indexed by outputType(); the empty texts at 0 and 4 hold the places of kinds that the
    // condition below keeps out.
    static const char * const captions[] = {"", "2D-File", "3D-File", "4D-File", "", "Approximation-File",
                                             "2DVector-File"};
    const int kind = data.outputType();
    std::string error;
    bool written = false;
    // Any other kind writes nothing, keeps its modified flag and makes the method return false
    // without a message.
    if (kind == 1 || kind == 2 || kind == 3 || kind == 5 || kind == 6) {
        m_progress.SetText(captions[kind], true, 0);
        written = m_data.writeData(data.id(), path, error, 1);
        m_progress.Hide();
        if (!written) {
            m_boxes.error("Error", error.empty() ? "Cannot write " + path.str() : error);
            return false;
        }
        data.setModified(false);
    }
    // The file is already dealt with here, so a failure to remember its directory is swallowed and
    // does not change the result.
    try {
        single::KurvexGlobals::instance()->setLastDataDirectory(path);
    } catch (ZBL::Exception &) {
    }
    return written;
}

std::vector<int> DataFileList::ClimateKeys() const {
    std::vector<int> keys;
    for (const TDimOutpClass & e : m_entries)
        if (e.selected && e.kind == 1 && e.climate)
            keys.push_back(e.key);
    return keys;
}
