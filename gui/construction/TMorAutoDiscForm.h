#ifndef GUI_TMORAUTODISCFORM_H
#define GUI_TMORAUTODISCFORM_H

#include <vector>

#include "gui/construction/AutoDiscRules.h"
#include "model/MorAssignments.h"
#include "platform/gui/ModalForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;

namespace MORVENA {

/*! The automatic discretisation dialog: rediscretises the whole
    construction from its material layers at a detail level. Every change
    of a field recomputes the working copies from the open project; after
    Ok they hold the new grid. Ok is refused while an input error shows.
    The rules are AutoDiscRules'. */
class TMorAutoDiscForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorAutoDiscForm(QWidget * parent = nullptr);

    void formShow() override;
    bool closeQuery(int result) override;
    void changeDiscType();
    void detailsBarChange();

    std::vector<double> columnWidths;
    std::vector<double> rowHeights;
    MorAssignments      assignments;

    QRadioButton *  equiRadio;
    QRadioButton *  variableRadio;
    QSlider *       detailsBar;
    QCheckBox *     useMinThickness;
    QLineEdit *     minEdit;
    QLabel *        minUnit;
    QCheckBox *     useMaxThickness;
    QLineEdit *     maxEdit;
    QLabel *        maxUnit;
    QCheckBox *     xDiscCheck;
    QCheckBox *     yDiscCheck;
    QLabel *        LabelDiscError;
    QLineEdit *     EditNumElements;
    QLineEdit *     EditMinDx;
    QLineEdit *     EditMaxDx;
    QLineEdit *     EditMinDy;
    QLineEdit *     EditMaxDy;
    QLineEdit *     EditStretchFactor;
    QLabel *        StretchWarnLabel;

private:
    AutoDiscRules::Input input() const;
    bool m_updating = false;
};

/*! The one instance; null before the main window's first show. */
extern TMorAutoDiscForm * MorAutoDiscForm;

} // namespace MORVENA

#endif // GUI_TMORAUTODISCFORM_H
