#ifndef GUI_TMORCONSTRUCTIONFORM_H
#define GUI_TMORCONSTRUCTIONFORM_H

#include "gui/MorViewForm.h"

namespace MORVENA {

/*! The construction view, placed by the layout manager as
    "ConstructionForm". This build draws the grid's columns and rows in
    proportion, coloured by the materials assigned; selection, assignment
    and the discretisation commands are the construction editor's. */
class TMorConstructionForm : public MorViewForm {
    Q_OBJECT
public:
    explicit TMorConstructionForm(QWidget * parent = nullptr);
    void updateView() override;

    /*! Sets the aspect-ratio toggle from the grid (down unless a direction
        has a single column or row) and redraws. */
    void resetAspectRatio();
    /*! The toggle "keep aspect ratio". */
    void toggleAspectRatioExecute();
    bool aspectRatioDown() const { return m_aspectRatio; }
    /*! Set-up of a new construction (the grid set-up dialog). */
    void setupNewConstructionExecute();

protected:
    void paintEvent(QPaintEvent * event) override;

private:
    bool m_aspectRatio = false;
};

extern TMorConstructionForm * MorConstructionForm;

} // namespace MORVENA

#endif // GUI_TMORCONSTRUCTIONFORM_H
