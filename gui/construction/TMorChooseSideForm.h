#ifndef GUI_TMORCHOOSESIDEFORM_H
#define GUI_TMORCHOOSESIDEFORM_H

#include <bitset>

#include "model/MorSelection.h"
#include "platform/gui/ModalForm.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace MORVENA {

/*! The side choice dialog: the sides of a selected range to which a
    boundary condition, a contact condition or a flux output is assigned.
    The caller sets the text of infoLabel and the proposal in chosenSides,
    shows the dialog modally and after Ok reads chosenSides (only LEFT,
    RIGHT, TOP and BOTTOM; never ELEMENT). Confirming without a side is
    refused. Created once at start and reused. */
class TMorChooseSideForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorChooseSideForm(QWidget * parent = nullptr);

    void formShow() override;
    bool closeQuery(int result) override;

    /*! A press in the sketch at (x, y): toggles the side of that band. */
    void demoBoxMouseDown(int x, int y);
    void helpButtonClick();

    std::bitset<MorSelection::NUM_L>    chosenSides;

    QLabel *        infoLabel;
    QCheckBox *     leftCheck;
    QCheckBox *     rightCheck;
    QCheckBox *     topCheck;
    QCheckBox *     bottomCheck;
    QWidget *       demoBox;
    QPushButton *   okBtn;
    QPushButton *   cancelBtn;
    QPushButton *   helpButton;

private:
    QCheckBox * checkOf(MorSelection::location_t side) const;
    std::bitset<MorSelection::NUM_L> checkedSides() const;

    friend class SideSketchBox;
};

/*! The one instance; null before the main window's first show. */
extern TMorChooseSideForm * MorChooseSideForm;

} // namespace MORVENA

#endif // GUI_TMORCHOOSESIDEFORM_H
