/*
 * Keeps its own copy of an axis title's angle and caption. The editing methods change the copy and
 * call Apply(), which writes it to the axis and refreshes the owner's view; RefreshFromTitle()
 * goes the other way and refreshes no view. Without an axis the copy still works alone.
 */
#include "post_processor/chart_model/TAxisTitleWrapper.h"

TAxisTitleWrapper::TAxisTitleWrapper(FormDocument * owner, PLATFORM::ChartAxis * axis) :
    TClientDocument<QDialog>(owner),
    m_axis(axis)
{
    RefreshFromTitle();
}

TAxisTitleWrapper::TAxisTitleWrapper(const TAxisTitleWrapper & other, FormDocument * owner) :
    TClientDocument<QDialog>(owner),
    m_axis(other.m_axis),
    m_angle(other.m_angle),
    m_caption(other.m_caption)
{
}

// Neither the axis nor a view is updated here; that takes a call of Apply().
TAxisTitleWrapper & TAxisTitleWrapper::operator=(const TAxisTitleWrapper & other) {
    m_axis = other.m_axis;
    m_angle = other.m_angle;
    m_caption = other.m_caption;
    return *this;
}

void TAxisTitleWrapper::SetCaption(const std::string & text) {
    if (text == m_caption)
        return;
    m_caption = text;
    Apply();
}

void TAxisTitleWrapper::SetAngleIndex(int index) {
    switch (index) {
        case 1: m_angle = 90; break;
        case 2: m_angle = 180; break;
        case 3: m_angle = 270; break;
        default: m_angle = 0; break;
    }
    Apply();
}

int TAxisTitleWrapper::GetAngleIndex() const {
    switch (m_angle) {
        case 90: return 1;
        case 180: return 2;
        case 270: return 3;
        // SetAngleIndex() never stores 360, so index 4 arises from an angle taken over from
        // elsewhere, such as the axis.
        case 360: return 4;
        default: return 0;
    }
}

void TAxisTitleWrapper::TakeFrom(const TAxisTitleWrapper & other) {
    if (other.m_angle == m_angle && other.m_caption == m_caption)
        return;
    // Both values are set before the single Apply(), so the view reloads once.
    m_angle = other.m_angle;
    m_caption = other.m_caption;
    Apply();
}

void TAxisTitleWrapper::RefreshFromTitle() {
    if (m_axis == nullptr)
        return;
    m_angle = m_axis->titleAngle;
    m_caption = m_axis->title;
}

void TAxisTitleWrapper::Apply() {
    if (m_axis != nullptr) {
        m_axis->titleAngle = m_angle;
        m_axis->title = m_caption;
    }
    UpdateAllViews();
}
