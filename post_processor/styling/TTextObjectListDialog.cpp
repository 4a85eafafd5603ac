#include "post_processor/styling/TTextObjectListDialog.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/gui/ModalRunner.h"
#include "platform/gui/QPainterSurface.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/TRVTField.h"

using namespace PLATFORM;

namespace {

template <class W>
W * named(W * widget, const char * name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

const QSize PREVIEW_SIZE(320, 160);

} // namespace

TTextObjectListDialog::TTextObjectListDialog(QWidget * owner, ModalRunner & runner, ChartInfos & record,
                                             const Editor & editor)
    : ModalForm(owner), m_runner(runner), m_record(record), m_editor(editor) {
    setObjectName(QStringLiteral("TextObjectListDialog"));
    setWindowTitle(QStringLiteral("Text Objects"));
    lst_TextObjects = named(new QListWidget(this), "lst_TextObjects");
    ImageTextPreview = named(new QLabel(this), "ImageTextPreview");
    ImageTextPreview->setFixedSize(PREVIEW_SIZE);
    ImageTextPreview->setFrameShape(QFrame::StyledPanel);
    ImageTextPreview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    EditButton = named(new QPushButton(QStringLiteral("Edit"), this), "EditButton");
    DeleteButton = named(new QPushButton(QStringLiteral("Delete"), this), "DeleteButton");
    OkButton = named(new QPushButton(QStringLiteral("OK"), this), "OkButton");
    OkButton->setDefault(true);
    btn_cancel = named(new QPushButton(QStringLiteral("Cancel"), this), "btn_cancel");

    QVBoxLayout * side = new QVBoxLayout;
    side->addWidget(ImageTextPreview);
    QHBoxLayout * actions = new QHBoxLayout;
    actions->addWidget(EditButton);
    actions->addWidget(DeleteButton);
    actions->addStretch(1);
    side->addLayout(actions);
    side->addStretch(1);
    QHBoxLayout * top = new QHBoxLayout;
    top->addWidget(lst_TextObjects, 1);
    top->addLayout(side);
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(btn_cancel);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    connect(lst_TextObjects, &QListWidget::itemClicked, this, [this]() { ShowPreview(); });
    connect(lst_TextObjects, &QListWidget::currentRowChanged, this, [this]() { ShowPreview(); });
    connect(EditButton, &QPushButton::clicked, this, &TTextObjectListDialog::EditButtonClick);
    connect(DeleteButton, &QPushButton::clicked, this, &TTextObjectListDialog::DeleteButtonClick);
    connect(OkButton, &QPushButton::clicked, this, [this]() { closeWith(mrOk); });
    connect(btn_cancel, &QPushButton::clicked, this, [this]() { closeWith(mrCancel); });
}

int TTextObjectListDialog::Execute() {
    m_marked.clear();
    lst_TextObjects->clear();
    for (std::size_t i = 0; i < m_record.GetTextFieldCount(); ++i) {
        TRVTField & field = m_record.GetTextField(i);
        QListWidgetItem * item = new QListWidgetItem(
            QStringLiteral("PosX: %1  PosY: %2").arg(field.Left()).arg(field.Top()), lst_TextObjects);
        item->setData(Qt::UserRole, static_cast<qulonglong>(i));
        field.listIndex = static_cast<int>(i);
    }
    if (lst_TextObjects->count() > 0)
        lst_TextObjects->setCurrentRow(0);
    ShowPreview();

    const int result = m_runner.run(*this);
    if (result == mrOk && !m_marked.empty()) {
        std::vector<std::size_t> doomed = m_marked;
        std::sort(doomed.begin(), doomed.end());
        doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
        // from the highest down, so that no removal shifts one still to come
        for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
            m_record.DeleteTextField(*it);
    }
    return result;
}

int TTextObjectListDialog::selectedIndex() const {
    const QListWidgetItem * item = lst_TextObjects->currentItem();
    if (item == nullptr || !item->isSelected())
        return -1;
    return static_cast<int>(item->data(Qt::UserRole).toULongLong());
}

void TTextObjectListDialog::ShowPreview() {
    ImageTextPreview->clear();
    const int index = selectedIndex();
    EditButton->setEnabled(index >= 0 && m_editor != nullptr);
    DeleteButton->setEnabled(index >= 0);
    if (index < 0 || static_cast<std::size_t>(index) >= m_record.GetTextFieldCount())
        return;
    QImage picture(PREVIEW_SIZE, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    {
        TRVTField shown = m_record.GetTextField(static_cast<std::size_t>(index));
        shown.Render();
        QPainterSurface surface(picture);
        shown.DrawAt(surface, 0, 0);
    }
    ImageTextPreview->setPixmap(QPixmap::fromImage(picture));
}

void TTextObjectListDialog::EditButtonClick() {
    const int index = selectedIndex();
    if (index < 0 || !m_editor)
        return;
    m_editor(m_record, static_cast<std::size_t>(index));
    ShowPreview();
}

void TTextObjectListDialog::DeleteButtonClick() {
    const int index = selectedIndex();
    if (index < 0)
        return;
    m_marked.push_back(static_cast<std::size_t>(index));
    delete lst_TextObjects->takeItem(lst_TextObjects->currentRow());
    if (lst_TextObjects->count() > 0)
        lst_TextObjects->setCurrentRow(0);
    ShowPreview();
}
