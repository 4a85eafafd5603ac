#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_TMISSINGFILEDLG_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_TMISSINGFILEDLG_H

#include <string>

#include "platform/gui/ModalForm.h"

class QLabel;
class QPushButton;

namespace PLATFORM {
class ModalRunner;
}

/*! Asks what to do with an entry of the recent-files list whose file is
    gone: open another chart file, delete the entry or leave it. */
class TMissingFileDlg : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    enum Answer { OpenOther = 0, DeleteEntry = 1, Cancel = 2 };

    TMissingFileDlg(QWidget * owner, PLATFORM::ModalRunner & runner);

    /*! Shows \a fileName and answers an Answer; closing the dialog other
        than by its buttons answers Cancel. */
    int Ask(const std::string & fileName);

    QLabel *        Image1;
    QLabel *        Label1;
    QLabel *        LabelFileName;
    QPushButton *   BitBtnOpen;
    QPushButton *   BitBtnDelete;
    QPushButton *   BitBtn1;

private:
    void answerWith(int answer);

    PLATFORM::ModalRunner & m_runner;
    int                     m_answer = Cancel;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_TMISSINGFILEDLG_H
