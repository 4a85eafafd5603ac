#include "post_processor/styling/TBackGroundImageOptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ModalRunner.h"

using namespace PLATFORM;

TBackGroundImageOptions::TBackGroundImageOptions(QWidget * owner, ModalRunner & runner)
    : ModalForm(owner), m_runner(runner) {
    setObjectName(QStringLiteral("BackGroundImageOptions"));
    setWindowTitle(QStringLiteral("Background image options"));

    OptionsGroup = new QGroupBox(QStringLiteral("Options"), this);
    OptionsGroup->setObjectName(QStringLiteral("OptionsGroup"));
    InsideCheck = new QCheckBox(QStringLiteral("Inside chart"), OptionsGroup);
    InsideCheck->setObjectName(QStringLiteral("InsideCheck"));
    TransparentCheck = new QCheckBox(QStringLiteral("Transparent"), OptionsGroup);
    TransparentCheck->setObjectName(QStringLiteral("TransparentCheck"));
    TransparentCheck->setVisible(false);
    QVBoxLayout * options = new QVBoxLayout(OptionsGroup);
    options->addWidget(InsideCheck);
    options->addWidget(TransparentCheck);
    options->addStretch(1);

    PositionGroup = new QGroupBox(QStringLiteral("Position"), this);
    PositionGroup->setObjectName(QStringLiteral("PositionGroup"));
    m_positions = new QButtonGroup(this);
    m_positions->setExclusive(false); // lets "custom" show no button
    QVBoxLayout * positions = new QVBoxLayout(PositionGroup);
    QRadioButton ** buttons[] = { &StretchButton, &TileButton, &CenterButton };
    const char * texts[] = { "Stretch", "Tile", "Center" };
    const char * names[] = { "StretchButton", "TileButton", "CenterButton" };
    for (int row = 0; row < 3; ++row) {
        QRadioButton * button = new QRadioButton(QString::fromLatin1(texts[row]), PositionGroup);
        button->setObjectName(QString::fromLatin1(names[row]));
        button->setAutoExclusive(false);
        m_positions->addButton(button, row);
        positions->addWidget(button);
        *buttons[row] = button;
    }

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    btn_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    btn_cancel->setObjectName(QStringLiteral("btn_cancel"));

    QHBoxLayout * groups = new QHBoxLayout;
    groups->addWidget(OptionsGroup);
    groups->addWidget(PositionGroup);
    QHBoxLayout * bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(BitBtn1);
    bottom->addWidget(btn_cancel);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(bottom);

    connect(InsideCheck, &QCheckBox::clicked, this, &TBackGroundImageOptions::InsideCheckClick);
    connect(TransparentCheck, &QCheckBox::clicked, this, &TBackGroundImageOptions::TransparentCheckClick);
    connect(m_positions, &QButtonGroup::idClicked, this, &TBackGroundImageOptions::PositionGroupClick);
    connect(BitBtn1, &QPushButton::clicked, this, [this]() { closeWith(mrOk); });
    connect(btn_cancel, &QPushButton::clicked, this, [this]() { closeWith(mrCancel); });
}

bool TBackGroundImageOptions::Execute(ChartModel & chart) {
    m_chart = &chart;
    const BackImageSnapshot snapshot(chart);
    const int row = BackImageSnapshot::positionRow(chart.backImage.mode);
    for (int r = 0; r < 3; ++r)
        m_positions->button(r)->setChecked(r == row);
    InsideCheck->setChecked(chart.backImage.inside);
    TransparentCheck->setChecked(chart.backImage.transparent);

    const bool ok = m_runner.run(*this) == mrOk;
    if (!ok)
        snapshot.restore(chart);
    m_chart = nullptr;
    return ok;
}

void TBackGroundImageOptions::InsideCheckClick() {
    if (m_chart == nullptr)
        return;
    m_chart->backImage.inside = InsideCheck->isChecked();
    m_chart->changed();
}

void TBackGroundImageOptions::TransparentCheckClick() {
    if (m_chart == nullptr)
        return;
    m_chart->backImage.transparent = TransparentCheck->isChecked();
    m_chart->color = TransparentCheck->isChecked() ? clDefault : clWhite;
    m_chart->changed();
}

void TBackGroundImageOptions::PositionGroupClick(int row) {
    // a radio group: the clicked item is the one chosen
    for (int r = 0; r < 3; ++r)
        m_positions->button(r)->setChecked(r == row);
    if (m_chart == nullptr)
        return;
    m_chart->backImage.mode = row;
    m_chart->changed();
}
