/*
 * Shows a text in a read-only box and waits in a modal runner. The widgets have fixed coordinates
 * and no layout, so they do not follow a resized window.
 */
#include "gui/common/Tfrm_formatedMessage.h"

#include <QPushButton>
#include <QTextEdit>

#include "gui/common/SimServices.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

Tfrm_formatedMessage::Tfrm_formatedMessage(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    setObjectName("frm_formatedMessage");
    setWindowTitle("frm_formatedMessage");
    resize(381, 384);
    redt_1 = new QTextEdit(this);
    redt_1->setObjectName("redt_1");
    redt_1->setReadOnly(true);
    redt_1->setGeometry(0, 0, 381, 329);
    btn_OK = new QPushButton("OK", this);
    btn_OK->setObjectName("btn_OK");
    btn_OK->setGeometry(288, 351, 75, 25);
    btn_OK->setDefault(true);
    connect(btn_OK, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
}

void Tfrm_formatedMessage::showText(const std::string & text, PLATFORM::ModalRunner * runner) {
    redt_1->clear();
    // Plain text keeps markup literal: "<b>" appears as typed and is not interpreted.
    redt_1->setPlainText(PLATFORM::qtText(text));
    (runner != nullptr ? *runner : SimServices::runner()).run(*this);
}

} // namespace MORVENA
