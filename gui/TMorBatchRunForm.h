#ifndef GUI_TMORBATCHRUNFORM_H
#define GUI_TMORBATCHRUNFORM_H

#include <string>
#include <vector>

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The batch run window: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorBatchRunForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorBatchRunForm(QWidget * parent = nullptr);

    /*! Adds a job line unless it is empty or already listed. */
    void addJob(const std::string & line);
    /*! addJob(), then shows the window. */
    void addJobAndShow(const std::string & line);

    std::vector<std::string> jobs;  ///< the job lines, in order
};

/*! The one instance; null before the main window's first show. */
extern TMorBatchRunForm * MorBatchRunForm;

} // namespace MORVENA

#endif // GUI_TMORBATCHRUNFORM_H
