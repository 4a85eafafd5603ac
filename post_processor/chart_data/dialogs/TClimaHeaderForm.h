#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_TCLIMAHEADERFORM_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_TCLIMAHEADERFORM_H

#include <vector>

#include "base/Path.h"
#include "platform/gui/ModalForm.h"

class DimDataManager;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class RadioGroupBox;

namespace PLATFORM {
class FileDialogs;
class MessageBoxes;
class ModalRunner;
}

/*! Asks for folder, file type, usage and comment and writes time series
    as climate files (ClimateFileExport). OK is enabled only while the
    folder edit holds an existing folder. */
class TClimaHeaderForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TClimaHeaderForm(QWidget * owner, DimDataManager & dataManager, PLATFORM::ModalRunner & runner,
                     PLATFORM::MessageBoxes & boxes, PLATFORM::FileDialogs & files);

    /*! Shows the form for the time series \a ids and writes them; true when
        every file was written. False without showing anything for an empty
        list or a first id of no time series, and when the user cancels. The
        files written are reported under "Save state", failures as errors. */
    bool SaveClimateFiles(const std::vector<int> & ids);

    /*! The folder the folder dialog starts in. */
    const ZBL::Path & StartFolder() const { return m_startFolder; }

    QLabel *            Label1;
    QPlainTextEdit *    CommentMemo;
    QLineEdit *         edt_outputFolder;
    QPushButton *       btn_folder;
    RadioGroupBox *     rg_fileType;
    RadioGroupBox *     rg_cyclic;
    QPushButton *       btn_ok;
    QPushButton *       btn_cancel;

    void btn_folderClick();
    void edt_outputFolderChange();
    void rg_fileTypeClick();

private:
    DimDataManager &            m_data;
    PLATFORM::ModalRunner &     m_runner;
    PLATFORM::MessageBoxes &    m_boxes;
    PLATFORM::FileDialogs &     m_files;
    ZBL::Path                   m_startFolder;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_TCLIMAHEADERFORM_H
