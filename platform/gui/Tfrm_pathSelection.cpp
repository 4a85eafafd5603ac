/*
 * Keeps a stored path and the text of its edit in step. A text change, typed or made by setPath(),
 * reaches edt_pathChange(), which rebuilds the path from the text, recolours it and raises
 * OnPathChanged. A folder picked with the button goes through setPath() and so takes the same
 * route.
 */
#include "platform/gui/Tfrm_pathSelection.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPalette>
#include <QToolButton>

#include "platform/gui/GuiHelpers.h"
#include "platform/gui/QtConversions.h"

namespace PLATFORM {

Tfrm_pathSelection::Tfrm_pathSelection(QWidget * parent) :
    QFrame(parent),
    edt_path(new QLineEdit(this)),
    btn_path(new QToolButton(this))
{
    edt_path->setObjectName("edt_path");
    btn_path->setObjectName("btn_path");
    btn_path->setText("...");
    QHBoxLayout * layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(edt_path, 1);
    layout->addWidget(btn_path);
    setFixedHeight(23);
    connect(edt_path, &QLineEdit::textChanged, this, [this]() { edt_pathChange(); });
    connect(btn_path, &QToolButton::clicked, this, [this]() { btn_pathClick(); });
}

void Tfrm_pathSelection::setPath(const ZBL::Path & path) {
    m_path = path;
    // If the text differs, edt_pathChange() runs inside this call and replaces m_path with the
    // path read back from the absolute text. An invalid path is shown as an empty edit.
    edt_path->setText(qtText(path.isValid() ? path.absolutePath().str() : std::string()));
    // an unchanged text raises no change: the colour still follows the path
    updateTextColour();
}

void Tfrm_pathSelection::btn_pathClick() {
    ZBL::Path folder;
    if (browseForFolder(nullptr, m_title, m_path, folder))
        setPath(folder);
}

void Tfrm_pathSelection::edt_pathChange() {
    m_path = ZBL::Path(modelText(edt_path->text()));
    updateTextColour();
    if (OnPathChanged)
        OnPathChanged(*this);
}

void Tfrm_pathSelection::updateTextColour() {
    QColor colour(128, 128, 128);
    if (isEnabled())
        colour = m_path.isValid() && m_path.isDirectory() ? QColor(0, 0, 0) : QColor(255, 0, 0);
    QPalette pal = edt_path->palette();
    // A palette holds one colour per group; setting just one would let the text change colour when
    // the window loses focus.
    for (QPalette::ColorGroup g : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        pal.setColor(g, QPalette::Text, colour);
    edt_path->setPalette(pal);
}

void Tfrm_pathSelection::setEnabled(bool enabled) {
    // The frame's state is switched before updateTextColour(), which reads isEnabled() to choose
    // grey.
    QFrame::setEnabled(enabled);
    edt_path->setEnabled(enabled);
    btn_path->setEnabled(enabled);
    updateTextColour();
}

} // namespace PLATFORM
