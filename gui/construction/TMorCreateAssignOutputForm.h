#ifndef GUI_TMORCREATEASSIGNOUTPUTFORM_H
#define GUI_TMORCREATEASSIGNOUTPUTFORM_H

#include "model/MorOutputFile.h"
#include "model/MorOutputGrid.h"
#include "platform/gui/ModalForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace MORVENA {

/*! The create-and-assign output dialog: completes a new output file of a
    format before the construction view adds and assigns it. The caller sets
    the format name and the proposed file name in outputFile and shows the
    dialog modally; after Ok outputFile holds the file name and the output
    grid's name. The file name gets the extension ".out" on leaving its
    edit; an empty or used name and a missing grid are refused. The grid
    chosen last is proposed again. Created once at start and reused. */
class TMorCreateAssignOutputForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorCreateAssignOutputForm(QWidget * parent = nullptr);

    void formShow() override;
    bool closeQuery(int result) override;
    /*! The extension rule applied to the file name edit. */
    void EditFileNameExit();

    /*! A copy of the grid proposed when none was chosen before (empty when
        none qualifies). */
    MorOutputGrid defaultOutputGrid() const;

    MorOutputFile   outputFile;
    int             lastGridIndex = -1;

    QLineEdit *     EditFileName;
    QLineEdit *     EditFormat;
    QComboBox *     ComboBoxGrids;
    QPushButton *   ButtonAssign;
    QPushButton *   ButtonCancel;

protected:
    bool eventFilter(QObject * watched, QEvent * event) override;
};

/*! The one instance; null before the main window's first show. */
extern TMorCreateAssignOutputForm * MorCreateAssignOutputForm;

} // namespace MORVENA

#endif // GUI_TMORCREATEASSIGNOUTPUTFORM_H
