/*
 * Shows one material flag as a check box and reports a user's toggle to the editor without storing
 * it. fill() picks the flag and loads its state from the model; apply() hands the state of the box
 * back to the model.
 */
#include "gui/materials/Tfrm_materialEditFlags.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>

#include "gui/materials/MaterialEditModel.h"

namespace MORVENA {

Tfrm_materialEditFlags::Tfrm_materialEditFlags(MaterialEditModel & model, const std::function<int(int)> & changeCallback,
                                               QWidget * parent) :
    Tfrm_materialEditFrameBase(model, changeCallback, true, parent)
{
    setObjectName("frm_materialEditFlags");
    setCaption("Material Flags");
    chk_MatFlag = new QCheckBox(grp_main);
    chk_MatFlag->setObjectName("chk_MatFlag");
    mmo_comments = new QPlainTextEdit(grp_main);
    mmo_comments->setObjectName("mmo_comments");
    mmo_comments->setReadOnly(true);
    mmo_comments->setFrameStyle(0);
    mmo_comments->setStyleSheet("background: palette(button)");
    m_body->addWidget(chk_MatFlag);
    m_body->addWidget(new QLabel("Comments:", grp_main));
    m_body->addWidget(mmo_comments);
    connect(chk_MatFlag, &QCheckBox::toggled, this, [this](bool on) {
        if (!reacting() || m_bit <= 0)
            return;
        // The bit is a mask, not an index: with flags 5 and bit 4 the box starts ticked. Unticking
        // it notifies, and ticking it again is silent as long as the model still holds 5.
        if (on != ((m_model.material.m_identification.flags & static_cast<unsigned int>(m_bit)) != 0))
            notifyChange(3);
    });
}

void Tfrm_materialEditFlags::fill(int bit) {
    if (bit <= 0)
        return;
    // setChecked() can emit toggled, which the guard keeps from being reported as an edit.
    PageFillGuard guard(*this);
    m_bit = bit;
    chk_MatFlag->setText(QString::fromStdString(MaterialEditModel::flagKeyword(bit)));
    chk_MatFlag->setChecked((m_model.material.m_identification.flags & static_cast<unsigned int>(bit)) != 0);
    mmo_comments->setPlainText(QString::fromStdString(MaterialEditModel::flagDescription(bit)));
}

bool Tfrm_materialEditFlags::apply() {
    return m_model.applyFlag(m_bit, chk_MatFlag->isChecked());
}

} // namespace MORVENA
