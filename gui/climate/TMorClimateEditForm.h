#ifndef GUI_TMORCLIMATEEDITFORM_H
#define GUI_TMORCLIMATEEDITFORM_H

#include <string>

#include "base/Path.h"
#include "gui/climate/ClimateEditRules.h"
#include "model/MorClimateCond.h"
#include "platform/gui/ModalForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace PLATFORM {
class Clipboard;
class ModalRunner;
}

namespace MORVENA {

/*! The climate condition dialog "Edit climate condition": name, type and
    course of one climate condition with the parameters of the course or,
    for tabulated data, the climate data file with its path mode, a shift
    value and three flags. It edits a working copy (climateCond()) and never
    touches the project's lists. The preview shows the course in the chart
    window through the post-processor bridge; "Copy to clipboard" puts the
    file's data on the clipboard as hourly rows. Created once at start. */
class TMorClimateEditForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    static const int ROWS = 7;

    explicit TMorClimateEditForm(QWidget * parent = nullptr);

    /*! Copies \a cond into the working copy, enables "Relative to project
        file" only with a PROJECT directory, shows the dialog modally and
        returns the modal result (1 = OK). */
    int execute(const MorClimateCond & cond);
    /*! The same, shown by \a runner. */
    int execute(const MorClimateCond & cond, PLATFORM::ModalRunner & runner);
    /*! The working copy; after OK the confirmed values. */
    MorClimateCond & climateCond() { return m_cond; }

    void formShow() override;
    bool closeQuery(int result) override;

    /*! Shows the rows or the file options of the selected type and course,
        filled from the working copy. */
    void updateParameterEdits();
    /*! Sets the path mode radios from the working copy's file name. */
    void updatePathModeRadios();
    /*! True when the dialog's values may be taken; shows the first failure. */
    bool checkParameters();
    /*! Writes the dialog's values into \a cond. */
    void storeParameters(MorClimateCond & cond);

    void browseButtonClick();
    void chartButtonClick();
    void btn_climateExportClick();
    void ButtonTextEditClick();
    void filenameEditChange();

    /*! The clipboard of the export (not owned; null: the system's). */
    void setClipboard(PLATFORM::Clipboard * clipboard) { m_clipboard = clipboard; }

    /*! The selected offered type, NUM_CT for none. */
    int selectedType() const;

    QLineEdit *     nameEdit;
    QComboBox *     cbb_type;
    QComboBox *     kindCombo;
    QPushButton *   chartButton;
    QGroupBox *     parameterGroupBox;
    QLabel *        editLabel[ROWS];
    QLineEdit *     edit[ROWS];
    QComboBox *     unitCombo[ROWS];
    QGroupBox *     dataFileGroupBox;
    QLineEdit *     filenameEdit;
    QPushButton *   browseButton;
    QRadioButton *  rb_absolutePath;
    QRadioButton *  rb_projectPath;
    QRadioButton *  rb_climateDB;
    QRadioButton *  rb_userClimateDB;
    QCheckBox *     interpolateCheck;
    QCheckBox *     extendDataCheck;
    QCheckBox *     cyclicDataCheck;
    QLabel *        lbl_shiftValueCaption;
    QLineEdit *     edt_shiftValue;
    QComboBox *     cbb_shiftValueUnit;
    QPushButton *   ButtonTextEdit;
    QPushButton *   btn_climateExport;
    QPushButton *   helpBtn;
    QPushButton *   okBtn;
    QPushButton *   cancelBtn;

private:
    ClimateEditRules::PathMode pathMode() const;
    void setPathMode(ClimateEditRules::PathMode mode);
    /*! The file name edit's path with placeholders replaced, absolute. */
    ZBL::Path typedFile() const;
    /*! Shows \a series in the chart window through a private temporary
        CCD file, removed after the bridge returned. */
    void showSeries(const ClimateSeries & series, int type);
    void setRowVisible(int row, bool visible);

    MorClimateCond          m_cond;
    std::string             m_captions[MorClimateCond::NUM_CP];
    PLATFORM::Clipboard *   m_clipboard = nullptr;
};

/*! The one instance; null before the main window's first show. */
extern TMorClimateEditForm * MorClimateEditForm;

} // namespace MORVENA

#endif // GUI_TMORCLIMATEEDITFORM_H
