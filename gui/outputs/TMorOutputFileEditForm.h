#ifndef GUI_TMOROUTPUTFILEEDITFORM_H
#define GUI_TMOROUTPUTFILEEDITFORM_H

#include "model/MorOutputFile.h"
#include "platform/gui/ModalForm.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace PLATFORM {
class Tfrm_ComboList;
}

namespace MORVENA {

/*! The output file dialog: file name, output format, output grid and, with
    the salt option, the salt species of the working copy `outputFile`.
    Formats and grids can be created or edited from here; they go into the
    project at once. While `keepFileName` is false the file name follows the
    chosen format. Created once at start, shown modally. */
class TMorOutputFileEditForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorOutputFileEditForm(QWidget * parent = nullptr);

    void formShow() override;
    bool closeQuery(int result) override;
    void formatComboChange();
    void cbb_timeGridChange();
    void filenameEditExit();
    void fmtEditBtnClick();
    void gridEditBtnClick();

    MorOutputFile   outputFile;
    bool            keepFileName = false;

    QLineEdit *                 filenameEdit;
    PLATFORM::Tfrm_ComboList *  frm_cmblst_format;
    QPushButton *               fmtEditBtn;
    QLabel *                    typeLabel;
    QLabel *                    spaceFmtLabel;
    QLabel *                    timeFmtLabel;
    QLabel *                    valUnitLabel;
    QLabel *                    timeUnitLabel;
    QGroupBox *                 grp_salt;
    QComboBox *                 ComboBoxSpecies;
    QComboBox *                 cbb_timeGrid;
    QPushButton *               gridEditBtn;

private:
    void fillFormats();
    void fillGrids();
    void setFileName(const std::string & name);
    bool saltOption() const;
    bool m_filling = false;
};

/*! The one instance; null before the main window's first show. */
extern TMorOutputFileEditForm * MorOutputFileEditForm;

} // namespace MORVENA

#endif // GUI_TMOROUTPUTFILEEDITFORM_H
