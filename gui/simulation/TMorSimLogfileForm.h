#ifndef GUI_TMORSIMLOGFILEFORM_H
#define GUI_TMORSIMLOGFILEFORM_H

#include "base/Path.h"
#include "gui/simulation/SimLogfileModel.h"
#include "platform/gui/ModalForm.h"

class QPlainTextEdit;
class QRadioButton;

namespace MORVENA {

/*! The log viewer ("Inspect log files"): the run log or the integrator
    monitor file of the project's last run, or one report file, in a
    read-only box. Created once at start, shown modally. */
class TMorSimLogfileForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorSimLogfileForm(QWidget * parent = nullptr);

    /*! The logs of a run of the project file \a projectFile (placeholders
        replaced): "<projectFile>.output" and "<projectFile>.cvode_monitors". */
    int showLogFiles(const ZBL::Path & projectFile);
    /*! The report file \a file itself (the monitor choice is disabled). */
    int showFile(const ZBL::Path & file);

    void formShow() override;
    /*! Loads the file of the selected radio button. */
    void logFileSelected();
    /*! The file the selected radio button shows. */
    ZBL::Path selectedFile() const;

    ZBL::Path           basePath;
    bool                fileMode = false;   ///< basePath is the file to show
    QRadioButton *      outputRadio;
    QRadioButton *      CVODERadio;
    QPlainTextEdit *    logMemo;
};

/*! The one instance; null before the main window's first show. */
extern TMorSimLogfileForm * MorSimLogfileForm;

} // namespace MORVENA

#endif // GUI_TMORSIMLOGFILEFORM_H
