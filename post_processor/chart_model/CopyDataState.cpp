/*
 * Takes one data set from the clipboard into the data manager and remembers it by id. The queries
 * look the data set up anew on each call, so no pointer to it is kept and a null answer reads as
 * no data set.
 */
#include "post_processor/chart_model/CopyDataState.h"

#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/DataClipboard.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/DimOutp.h"

int CopyDataState::DataKind() const {
    const DimOutp * data = (m_manager != nullptr && m_id >= 0) ? m_manager->data(m_id) : nullptr;
    return data != nullptr ? data->outputType() : 0;
}

std::string CopyDataState::DataName() const {
    const DimOutp * data = (m_manager != nullptr && m_id >= 0) ? m_manager->data(m_id) : nullptr;
    return data != nullptr ? data->name() : std::string();
}

bool CopyDataState::PasteData() {
    // Having nothing to do counts as success, so true does not prove that a data set is held.
    if (m_manager == nullptr || m_clipboard == nullptr || HoldsData())
        return true;
    const int id = DataClipboard::PasteDataSetFromClipboard(*m_manager, *m_clipboard);
    const DimOutp * data = id > 0 ? m_manager->data(id) : nullptr;
    if (data == nullptr)
        return false;
    if (data->outputType() != 1 && data->outputType() != 5)
        return false;
    // The id is stored only after the kind was accepted.
    m_id = id;
    if (m_charts != nullptr)
        m_charts->AddConstructionLines(data);
    return true;
}
