#ifndef GUI_TMORCLIMATECONVERTFORM_H
#define GUI_TMORCLIMATECONVERTFORM_H

#include "platform/gui/ModalForm.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace MORVENA {

/*! "Convert climate data files...": converts the ".cli" climate files of
    the previous program version below a root folder into ".ccd" files and
    logs what it does. Created once at start; needs no project. */
class TMorClimateConvertForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorClimateConvertForm(QWidget * parent = nullptr);

    void formShow() override;
    void ButtonStartClick();

    QRadioButton *      RadioButtonCLI;
    QRadioButton *      RadioButtonTM2;
    QLineEdit *         EditBaseDir;
    QPushButton *       browseButton;
    QCheckBox *         CheckBoxRecursive;
    QCheckBox *         CheckBoxDefaultNames;
    QCheckBox *         CheckBoxRemove;
    QCheckBox *         CheckBoxCompress;
    QPushButton *       ButtonStart;
    QPlainTextEdit *    progressMemo;
    QPushButton *       ButtonHelp;
    QPushButton *       ButtonClose;
};

/*! The one instance; null before the main window's first show. */
extern TMorClimateConvertForm * MorClimateConvertForm;

} // namespace MORVENA

#endif // GUI_TMORCLIMATECONVERTFORM_H
