#ifndef GUI_TMORBATCHRUNFORM_H
#define GUI_TMORBATCHRUNFORM_H

#include <string>

#include "gui/simulation/BatchRunModel.h"
#include "platform/gui/ModalForm.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QAction;

namespace MORVENA {

/*! "Batch run setup...": the window that stays on top and manages a batch
    file of simulation runs (BatchRunModel); one instance for the program's
    life, shown without waiting. */
class TMorBatchRunForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorBatchRunForm(QWidget * parent = nullptr);

    /*! Adds a job line unless it is empty or already listed. */
    void addJob(const std::string & line);
    /*! Shows the window (which first asks for and loads the batch file
        when none is named), then addJob(). */
    void addJobAndShow(const std::string & line);

    bool selectBatchFile();
    bool saveBatchFile();
    bool reloadBatchFile();
    /*! Enables the controls by the name and the jobs; shows the list and status. */
    void updateControls();

    void FormShow();
    void btn_runClick();
    void btn_editExternalClick();
    void AddJobsClick();
    void DeleteClick();
    /*! Enables "Delete selected job" by the selection. */
    void lstbox_batchLinesContextPopup();
    void ButtonCloseClick();

    BatchRunModel & model() { return m_model; }

    QLineEdit *     edt_batchFileName;
    QPushButton *   ButtonBrowse;
    QListWidget *   lstbox_batchLines;
    QPushButton *   btn_editExternal;
    QPushButton *   btn_reload;
    QLineEdit *     EditStatus;
    QPushButton *   btn_save;
    QPushButton *   btn_run;
    QPushButton *   ButtonClose;
    QPushButton *   helpBtn;
    QAction *       AddJobs;
    QAction *       Delete;

protected:
    void showEvent(QShowEvent * event) override;

private:
    void bind();
    void showJobs();

    BatchRunModel   m_model;
    bool            m_filling = false;
};

/*! The one instance; null before the main window's first show. */
extern TMorBatchRunForm * MorBatchRunForm;

} // namespace MORVENA

#endif // GUI_TMORBATCHRUNFORM_H
