/*
 * Edits one wall's name and parameters in a modal form whose rows follow
 * WallListModel::FIELD_ORDER. formShow() fills the rows from wallData, fields() reads them back as
 * text, and closeQuery() checks them and, after OK, stores them in wallData. The caller sets
 * wallData and existingNames beforehand. The arrays edits and units share the row index, and the
 * time zone's entry in units is null.
 */
#include "gui/simulation/TMorWallEditForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/common/DialogParts.h"
#include "gui/commands/MorGlobals.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorWallEditForm * MorWallEditForm = nullptr;

TMorWallEditForm::TMorWallEditForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    setObjectName("MorWallEditForm");
    setWindowTitle("Edit wall data");
    setProperty("helpKeyword", "DlgMorWallEditForm");
    QWidget * general = DialogParts::nameGroup(this, "Name", nameEdit);

    auto * params = new QGroupBox("Wall parameters", this);
    auto * grid = new QGridLayout(params);
    // These captions and the two name tables below are indexed by row, not by para_t, so a change
    // to FIELD_ORDER requires the same change in all three.
    const char * captions[MorWallData::NUM_WP] = {
        "Orientation (0 ... 360 Deg)\r\n(0 Deg = North, 90 Deg = East, ...)",
        "Inclination (0 ... 90 Deg)\r\n(0 Deg = Horizontal, 90 Deg = Vertical)",
        "Latitude (-90 ... 90 Deg)\r\n(-90 Deg = South pole, 0 Deg = Equator ...)",
        "Longitude (-180 ... 180 Deg)\r\n(negative = west, positive = east)",
        "Timezone (-12h ... 12h)",
        "Wall Area\r\n(for coupling to rooms)" };
    const char * editNames[MorWallData::NUM_WP] = { "EditOrientation", "EditInclination", "EditLatitude",
                                                    "edt_longitude", "edt_timeZone", "EditWallArea" };
    const char * unitNames[MorWallData::NUM_WP] = { "UnitOrientation", "UnitInclination", "UnitLatitude",
                                                    "cbb_longitude", "", "UnitWallArea" };
    for (int i = 0; i < MorWallData::NUM_WP; ++i) {
        auto * label = new QLabel(QString(captions[i]).replace("\r\n", "\n"), params);
        edits[i] = new QLineEdit(params);
        edits[i]->setObjectName(editNames[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(edits[i], i, 1);
        const MorWallData::para_t p = WallListModel::FIELD_ORDER[i];
        // The time zone has a fixed unit. Its null entry in units is why formShow() and fields()
        // test the pointer before use.
        if (p == MorWallData::TIMEZONE) {
            units[i] = nullptr;
            grid->addWidget(new QLabel("h", params), i, 2);
            continue;
        }
        units[i] = new QComboBox(params);
        units[i]->setObjectName(unitNames[i]);
        PLATFORM::fillUnitCombo(WallListModel::unitGroup(p), units[i]);
        grid->addWidget(units[i], i, 2);
        // The wall area is hidden but still filled and read, so its value passes through the
        // dialog with the other rows.
        if (p == MorWallData::WALLAREA) {
            label->hide();
            edits[i]->hide();
            units[i]->hide();
        }
    }
    QHBoxLayout * buttons = DialogParts::okCancelRow(this, true);
    auto * layout = new QVBoxLayout(this);
    layout->addWidget(general);
    layout->addWidget(params);
    layout->addLayout(buttons);
}

void TMorWallEditForm::formShow() {
    // Collects the unit names each box offers, in box order, for the model to work with; the time
    // zone's list stays empty.
    std::vector<std::vector<std::string>> lists(MorWallData::NUM_WP);
    for (int i = 0; i < MorWallData::NUM_WP; ++i)
        if (units[i] != nullptr)
            for (int k = 0; k < units[i]->count(); ++k)
                lists[static_cast<std::size_t>(i)].push_back(PLATFORM::modelText(units[i]->itemText(k)));
    const WallFields f = WallListModel::fields(wallData, lists);
    nameEdit->setText(PLATFORM::qtText(f.name));
    for (int i = 0; i < MorWallData::NUM_WP; ++i) {
        edits[i]->setText(PLATFORM::qtText(f.values[i]));
        if (units[i] != nullptr)
            PLATFORM::selectComboItem(units[i], PLATFORM::qtText(f.units[i]));
    }
    PLATFORM::ModalForm::formShow();
}

WallFields TMorWallEditForm::fields() const {
    WallFields f;
    f.name = PLATFORM::modelText(nameEdit->text());
    for (int i = 0; i < MorWallData::NUM_WP; ++i) {
        f.values[i] = PLATFORM::modelText(edits[i]->text());
        // Supplies the fixed unit for the row without a box, so each value reaches the model with
        // a unit text.
        f.units[i] = units[i] != nullptr ? PLATFORM::modelText(units[i]->currentText()) : std::string("h");
    }
    return f;
}

bool TMorWallEditForm::closeQuery(int result) {
    if (result != PLATFORM::mrOk)
        return true;
    const WallFields f = fields();
    // The result is negative when all is well, 0 for the name, and the row number plus one for a
    // parameter: 3 leads to edits[2], the latitude. wallData still holds the name from before the
    // edit here, since store() runs only after the check.
    const int failed = WallListModel::check(f, wallData.name, existingNames, PLATFORM::GuiServices::messageBoxes());
    if (failed == 0) {
        nameEdit->setFocus();
        return false;
    }
    if (failed > 0) {
        edits[failed - 1]->setFocus();
        return false;
    }
    WallListModel::store(f, wallData);
    return true;
}

} // namespace MORVENA
