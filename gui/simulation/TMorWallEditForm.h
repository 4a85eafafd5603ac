#ifndef GUI_TMORWALLEDITFORM_H
#define GUI_TMORWALLEDITFORM_H

#include <string>
#include <vector>

#include "gui/simulation/WallListModel.h"
#include "platform/gui/ModalForm.h"

class QComboBox;
class QLineEdit;

namespace MORVENA {

/*! One wall: its unique name and its six parameters with units. The caller
    fills wallData and existingNames and reads wallData back after OK.
    Created once at start, shown modally. */
class TMorWallEditForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorWallEditForm(QWidget * parent = nullptr);

    void formShow() override;
    bool closeQuery(int result) override;
    WallFields fields() const;

    MorWallData                 wallData;
    std::vector<std::string>    existingNames;

    QLineEdit * nameEdit;
    /*! Edits and unit lists in the dialog's order (orientation,
        inclination, latitude, longitude, time zone, wall area); the time
        zone has no unit list (null). */
    QLineEdit * edits[MorWallData::NUM_WP];
    QComboBox * units[MorWallData::NUM_WP];
};

/*! The one instance; null before the main window's first show. */
extern TMorWallEditForm * MorWallEditForm;

} // namespace MORVENA

#endif // GUI_TMORWALLEDITFORM_H
