#include "post_processor/styling/TLineDlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/gui/ModalRunner.h"
#include "post_processor/styling/TLineStyleFrame.h"

using namespace PLATFORM;

TLineDlg::TLineDlg(QWidget * owner, ModalRunner & runner) :
    ModalForm(owner),
    LineStyleFrame(new TLineStyleFrame(this)),
    LineOkBtn(new QPushButton(QStringLiteral("OK"), this)),
    LineCancelBtn(new QPushButton(QStringLiteral("Cancel"), this)),
    m_runner(runner)
{
    // Enter in any entry takes its value: the dialog works with its values while open
    setTakesValuesLive(true);
    setObjectName(QStringLiteral("LineDlg"));
    setWindowTitle(QStringLiteral("Line Dialog"));
    LineStyleFrame->setObjectName(QStringLiteral("LineStyleFrame"));
    LineOkBtn->setObjectName(QStringLiteral("LineOkBtn"));
    LineOkBtn->setDefault(true);
    LineCancelBtn->setObjectName(QStringLiteral("LineCancelBtn"));
    connect(LineOkBtn, &QPushButton::clicked, this, [this] { closeWith(mrOk); });
    connect(LineCancelBtn, &QPushButton::clicked, this, [this] { closeWith(mrCancel); });

    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(LineOkBtn);
    buttons->addWidget(LineCancelBtn);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(LineStyleFrame);
    layout->addLayout(buttons);
}

bool TLineDlg::Execute(ChartPen & pen, const std::string & caption) {
    LineStyleFrame->SetPen(&pen);
    if (!caption.empty())
        setWindowTitle(QString::fromStdString(caption));
    m_savedColor = pen.color;
    m_savedStyle = pen.style;
    m_savedWidth = pen.width;
    if (m_runner.run(*this) == mrOk)
        return true;
    pen.color = m_savedColor;
    pen.style = m_savedStyle;
    pen.width = m_savedWidth;
    return false;
}
