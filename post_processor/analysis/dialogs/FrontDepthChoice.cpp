#include "post_processor/analysis/dialogs/FrontDepthChoice.h"

#include "post_processor/analysis/FrontDepth.h"
#include "post_processor/analysis/dialogs/AbsoluteDataName.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim3DOutp.h"

FrontDepthChoice::FrontDepthChoice(kx_lib::DataManager & data) :
    m_data(data)
{
    for (int id : m_data.dataIds(2))
        if (const Dim3DOutp * profile = m_data.data3D(id)) {
            m_ids.push_back(id);
            m_items.push_back(absoluteDataName(*profile));
        }
    choose(0);
}

void FrontDepthChoice::choose(int index) {
    if (index < 0 || index >= static_cast<int>(m_ids.size()))
        return;
    m_chosen = index;
    Dim3DOutp & profile = *m_data.data3D(m_ids[std::size_t(index)]);
    m_minimum = profile.selectedMinValue().toString();
    m_maximum = profile.selectedMaxValue().toString();
    m_proposedName = front_depth::outputName(profile);
}

int FrontDepthChoice::compute(const std::string & name, std::string & errorText) {
    if (!canCompute()) {
        errorText = "No profile data set";
        return -1;
    }
    return front_depth::addFrontDepth(m_data, m_ids[std::size_t(m_chosen)], limitText, upper, fromBegin, name,
                                      errorText);
}
