/*
 * Keeps at most one time point dialog at a time, made by GetDialog() on demand and held by a raw
 * pointer. The dialog receives ClearDialog() with this helper as argument, through which m_dialog
 * is reset; the next request then makes a new dialog. Close() and the destructor delete what is
 * still held.
 */
#include "post_processor/chart_data/dialogs/TimepointDlgHelper.h"

#include "post_processor/chart_data/dialogs/TTimePointForm.h"

namespace KX {

TimepointDlgHelper::TimepointDlgHelper(DimDataManager * data, ChartWindowServices & window)
    : m_data(data), m_window(window)
{
}

TimepointDlgHelper::~TimepointDlgHelper() {
    delete m_dialog;
}

TTimePointForm * TimepointDlgHelper::GetDialog() {
    if (m_dialog == nullptr)
        m_dialog = new TTimePointForm(nullptr, CloseCallback{ &TimepointDlgHelper::ClearDialog, this }, *m_data,
                                      m_window);
    return m_dialog;
}

bool TimepointDlgHelper::IsShowing() const {
    return m_dialog != nullptr && m_dialog->isVisible();
}

void TimepointDlgHelper::ShowForField(DimOutp & field) {
    GetDialog()->InitForField(field);
}

void TimepointDlgHelper::ShowForProfile(DimOutp & profile, int cutKind, int startIndex, int returnIndex) {
    GetDialog()->InitForProfile(profile, cutKind, startIndex, returnIndex);
}

void TimepointDlgHelper::Refresh() {
    // A dialog that exists but is hidden is not refreshed.
    if (IsShowing())
        m_dialog->RefreshFromData();
}

void TimepointDlgHelper::Close() {
    if (m_dialog == nullptr)
        return;
    m_dialog->close();
    delete m_dialog;        // null when closing let the helper forget it already
    m_dialog = nullptr;
}

// Static, with the helper passed as void pointer, to serve as a plain callback. It forgets the
// dialog without deleting it.
void TimepointDlgHelper::ClearDialog(void * helper) {
    static_cast<TimepointDlgHelper *>(helper)->m_dialog = nullptr;
}

} // namespace KX
