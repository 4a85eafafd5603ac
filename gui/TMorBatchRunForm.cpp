/*
 * Keeps the batch window's job lines free of blanks and repeats.
 */
#include "gui/TMorBatchRunForm.h"

#include <algorithm>

#include "gui/StubForm.h"

namespace MORVENA {

TMorBatchRunForm * MorBatchRunForm = nullptr;

TMorBatchRunForm::TMorBatchRunForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorBatchRunForm", "Batch run");
}

void TMorBatchRunForm::addJob(const std::string & line) {
    // Lines are compared character by character, so two that differ in one space are both kept.
    if (!line.empty() && std::find(jobs.begin(), jobs.end(), line) == jobs.end())
        jobs.push_back(line);
}

void TMorBatchRunForm::addJobAndShow(const std::string & line) {
    addJob(line);
    show();
}

} // namespace MORVENA
