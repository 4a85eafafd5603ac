#ifndef GUI_TMORDISCFORM_H
#define GUI_TMORDISCFORM_H

#include <string>
#include <vector>

#include "base/Rectangle.h"
#include "gui/construction/DiscretisationRules.h"
#include "platform/gui/ModalForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace MORVENA {

/*! The discretisation dialog: divides the selected columns (rows) into
    equidistant or growing elements. The caller sets selectedRange,
    rangeSize and xDirection; after Ok elementWidths holds the new widths in
    metres. Every change of a field recalculates and repaints the preview;
    Ok is refused with the calculation's message while a field is invalid. */
class TMorDiscForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorDiscForm(QWidget * parent = nullptr);

    void formShow() override;
    bool closeQuery(int result) override;

    /*! Computes elementWidths and the labels from the fields; false with
        the message of the first invalid field. */
    bool calculateDiscretisation(std::string & message);
    /*! The x (y) positions of the preview's lines. */
    std::vector<int> previewLines() const;

    ZBL::rectangle<int>     selectedRange;
    double                  rangeSize = 0;
    bool                    xDirection = true;
    std::vector<double>     elementWidths;
    bool                    updating = false;

    QGroupBox *     discGroup;
    QTabWidget *    discPages;
    QRadioButton *  equiNumRadio;
    QSpinBox *      equiNum;
    QRadioButton *  equiSizeRadio;
    QLineEdit *     equiSize;
    QComboBox *     equiUnits;
    QCheckBox *     firstCheck;
    QCheckBox *     secondCheck;
    QCheckBox *     CheckUseMinWidth;
    QLineEdit *     variaMin;
    QCheckBox *     CheckUseMaxWidth;
    QLineEdit *     variaMax;
    QSpinBox *      variaStretch;
    QWidget *       previewPaint;
    QLabel *        rangeCaption;
    QLabel *        rangeLabel;
    QLabel *        sizeCaption;
    QLabel *        sizeLabel;
    QLabel *        minCaption;
    QLabel *        minLabel;
    QLabel *        maxCaption;
    QLabel *        maxLabel;
    QPushButton *   okBtn;
    QPushButton *   cancelBtn;
    QPushButton *   helpBtn;

private:
    void updateDiscretisation();
    void updateEnabled();
    DiscretisationRules::Input input() const;
};

/*! The one instance; null before the main window's first show. */
extern TMorDiscForm * MorDiscForm;

} // namespace MORVENA

#endif // GUI_TMORDISCFORM_H
