/*
 * Keeps ids instead of pointers and resolves them through the data manager at each use, so a data
 * set removed elsewhere turns up as a null result rather than a dangling pointer. ShowSheet and
 * SaveAt both start from DataAt, try the id as a time series first and accept a profile only when
 * the caller allows it. Positions are indexes into the id list, so they shift after EraseAt or
 * Purge.
 */
#include "post_processor/chart_data/dialogs/CutList.h"

#include <algorithm>

#include "platform/gui/FileDialogs.h"
#include "platform/gui/MessageBoxes.h"
#include "post_processor/chart_data/DataSheetFactory.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"

int CutList::addOrFindId(std::vector<int> & ids, int id) {
    const auto at = std::find(ids.begin(), ids.end(), id);
    if (at != ids.end())
        return int(at - ids.begin());
    ids.push_back(id);
    return int(ids.size()) - 1;
}

bool CutList::EraseAt(int position) {
    if (position < 0 || position >= int(m_ids.size()))
        return false;
    m_ids.erase(m_ids.begin() + position);
    return true;
}

void CutList::Purge() {
    // Without a data manager every id counts as gone and the list becomes empty. The remaining ids
    // keep their order.
    m_ids.erase(std::remove_if(m_ids.begin(), m_ids.end(),
                               [this](int id) { return m_data == nullptr || m_data->data(id) == nullptr; }),
                m_ids.end());
}

DimOutp * CutList::DataAt(int position) const {
    if (m_data == nullptr || position < 0 || position >= int(m_ids.size()))
        return nullptr;
    return m_data->data(m_ids[std::size_t(position)]);
}

std::string CutList::KindText(const DimOutp & data) {
    return data.header().outputType() == 1 ? "2D-Output" : "3D-Output";
}

bool CutList::ShowSheet(int position, DataSheetFactory * sheets, ChartWindowServices * window,
                        bool withProfiles) const {
    DimOutp * data = DataAt(position);
    if (data == nullptr || sheets == nullptr)
        return false;
    // DataAt returned a data set, so m_data cannot be null here.
    if (auto * series = m_data->data2D(data->id())) {
        sheets->ShowTimeSeriesSheet(*series);
        return true;
    }
    if (withProfiles && m_data->data3D(data->id()) != nullptr) {
        sheets->ShowProfileSheet(*m_data, data->id(), window, nullptr, 0, 0);
        return true;
    }
    return false;
}

bool CutList::SaveAt(int position, PLATFORM::FileDialogs & dialogs, bool withProfiles) const {
    DimOutp * data = DataAt(position);
    if (data == nullptr)
        return false;
    Dim2DOutp * series = m_data->data2D(data->id());
    Dim3DOutp * profile = withProfiles ? m_data->data3D(data->id()) : nullptr;
    // Past this check at least one of the two pointers is set, which the choice of writer further
    // down relies on.
    if (series == nullptr && profile == nullptr)
        return false;
    PLATFORM::FileDialogOptions options;
    options.defaultExt = "dat";
    options.filter = "Data Files| *.dat";
    const std::string & name = data->name();
    const std::string::size_type slash = name.find_last_of("/\\");
    // The name "out/run1.dat" gives the folder "out"; a name without a slash or backslash gives an
    // empty folder. The suggested file name stays the full name in both cases.
    options.initialDir = slash == std::string::npos ? std::string() : name.substr(0, slash);
    options.fileName = name;
    const PLATFORM::FileDialogResult answer = dialogs.saveFile(options);
    // Cancelling returns false without any message, just as an empty file name does.
    if (!answer.accepted || answer.file().empty())
        return false;
    std::string error;
    // Only a result of 1 counts as success. The writer may leave the error text empty, in which
    // case the message names the file instead.
    const int written = series != nullptr ? series->write(answer.file(), &error) : profile->write(answer.file(), &error);
    if (written == 1)
        return true;
    if (PLATFORM::MessageBoxes * boxes = m_data->GetMessageBoxes())
        boxes->error("Error", error.empty() ? "Cannot write " + answer.file() : error);
    return false;
}
