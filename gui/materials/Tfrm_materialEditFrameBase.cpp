/*
 * Builds the common shell of an editor page, a titled group box whose body layout the derived page
 * fills, and passes change codes to the callback it was given.
 */
#include "gui/materials/Tfrm_materialEditFrameBase.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace MORVENA {

Tfrm_materialEditFrameBase::Tfrm_materialEditFrameBase(MaterialEditModel & model,
                                                       const std::function<int(int)> & changeCallback,
                                                       bool editAllowed, QWidget * parent) :
    QWidget(parent),
    m_model(model),
    m_changeCallback(changeCallback),
    m_editAllowed(editAllowed)
{
    QVBoxLayout * outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    grp_main = new QGroupBox(this);
    grp_main->setObjectName("grp_main");
    outer->addWidget(grp_main);
    m_body = new QVBoxLayout(grp_main);
    // An explicitly hidden child stays hidden when its parent is shown, so a page appears only
    // once it is shown itself.
    hide();
}

void Tfrm_materialEditFrameBase::setCaption(const std::string & caption) {
    grp_main->setTitle(QString::fromStdString(caption));
}

int Tfrm_materialEditFrameBase::notifyChange(int code) {
    // Calling an empty std::function would throw, so a page without a callback answers -1.
    return m_changeCallback ? m_changeCallback(code) : -1;
}

} // namespace MORVENA
