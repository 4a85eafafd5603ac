/*
 * Wraps one combo box so that callers can use QString or UTF-8 strings, converting the latter with
 * qtText() and modelText().
 */
#include "platform/gui/Tfrm_ComboList.h"

#include <QComboBox>
#include <QHBoxLayout>

#include "platform/gui/QtConversions.h"

namespace PLATFORM {

Tfrm_ComboList::Tfrm_ComboList(QWidget * parent) :
    QFrame(parent),
    cbb_1(new QComboBox(this))
{
    cbb_1->setObjectName("cbb_1");
    QHBoxLayout * layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cbb_1);
}

// An index of -1 deselects, so the result of indexOf() for an absent text leaves no entry chosen.
void Tfrm_ComboList::setItemIndex(int index) { cbb_1->setCurrentIndex(index); }
int Tfrm_ComboList::itemIndex() const { return cbb_1->currentIndex(); }
void Tfrm_ComboList::clear() { cbb_1->clear(); }
void Tfrm_ComboList::addItem(const QString & text) { cbb_1->addItem(text); }
void Tfrm_ComboList::addItem(const std::string & utf8) { cbb_1->addItem(qtText(utf8)); }
QString Tfrm_ComboList::text() const { return cbb_1->currentText(); }
std::string Tfrm_ComboList::utf8Text() const { return modelText(cbb_1->currentText()); }

// The whole text must match, including letter case; among equal entries the first is found.
int Tfrm_ComboList::indexOf(const std::string & utf8) const {
    return cbb_1->findText(qtText(utf8), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

} // namespace PLATFORM
