/*
 * Builds a column of radio buttons whose group ids equal their positions in the item list.
 * Reading, setting and click reports all rely on that equality, so no index table is needed.
 */
#include "platform/gui/RadioGroupBox.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

RadioGroupBox::RadioGroupBox(const char * name, const QString & title, const std::vector<std::string> & items,
                             QWidget * parent) :
    QGroupBox(title, parent),
    m_group(new QButtonGroup(this))
{
    setObjectName(name);
    QVBoxLayout * layout = new QVBoxLayout(this);
    for (std::size_t i = 0; i < items.size(); ++i) {
        QRadioButton * button = new QRadioButton(QString::fromStdString(items[i]), this);
        button->setObjectName(QString("%1_%2").arg(name).arg(i));
        // The explicit id makes checkedId() and idClicked deliver the item's index; without it Qt
        // would assign negative ids.
        m_group->addButton(button, int(i));
        m_buttons.push_back(button);
        layout->addWidget(button);
    }
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        // Calling an empty std::function would throw, so a box without a handler ignores the
        // click.
        if (OnClick)
            OnClick(id);
    });
}

int RadioGroupBox::ItemIndex() const {
    return m_group->checkedId();
}

void RadioGroupBox::SetItemIndex(int index) {
    if (index >= 0 && index < int(m_buttons.size())) {
        m_buttons[std::size_t(index)]->setChecked(true);
        return;
    }
    // an exclusive group keeps one button checked; let go of it for "none"
    m_group->setExclusive(false);
    for (QRadioButton * button : m_buttons)
        button->setChecked(false);
    // Exclusive again, so that the next choice unchecks the one before.
    m_group->setExclusive(true);
}

QRadioButton * RadioGroupBox::Button(int index) const {
    return index >= 0 && index < int(m_buttons.size()) ? m_buttons[std::size_t(index)] : nullptr;
}
