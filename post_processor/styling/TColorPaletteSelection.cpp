#include "post_processor/styling/TColorPaletteSelection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"

namespace {

const int previewWidth = 156;
const int previewHeight = 235;

} // namespace

TColorPaletteSelection::TColorPaletteSelection(QWidget * owner, PLATFORM::ModalRunner & runner) :
    PLATFORM::ModalForm(owner),
    ListBoxColorPal(new QListWidget),
    ImagePalette(new QLabel),
    Label1(new QLabel("In case no selection or exit with Cancel \r\na predefined colortable will be used.")),
    OkButton(new QPushButton("OK")),
    CancelButton(new QPushButton("Cancel")),
    m_runner(runner)
{
    setObjectName("ColorPaletteSelection");
    setWindowTitle("Color Palette Selection");
    ListBoxColorPal->setObjectName("ListBoxColorPal");
    ImagePalette->setObjectName("ImagePalette");
    ImagePalette->setFixedSize(previewWidth, previewHeight);
    Label1->setObjectName("Label1");
    OkButton->setObjectName("OkButton");
    OkButton->setDefault(true);
    CancelButton->setObjectName("CancelButton");
    connect(ListBoxColorPal, &QListWidget::currentRowChanged, this, &TColorPaletteSelection::ListBoxColorPalClick);
    connect(OkButton, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    connect(CancelButton, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });

    QVBoxLayout * left = new QVBoxLayout;
    left->addWidget(ListBoxColorPal, 1);
    left->addWidget(Label1);
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    left->addLayout(buttons);
    QHBoxLayout * layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(ImagePalette, 0, Qt::AlignTop);
    resize(480, previewHeight + 24);
}

int TColorPaletteSelection::Execute(const ColorPalettenList & list, ColorPalette & palette, const std::string & name) {
    m_list.reset(new ColorPalettenList(list));
    {
        const QSignalBlocker quiet(ListBoxColorPal);
        ListBoxColorPal->clear();
        int selected = 0;
        for (std::size_t i = 0; i < list.Names().size(); ++i) {
            ListBoxColorPal->addItem(PLATFORM::qtText(list.Names()[i]));
            if (list.Names()[i] == name)
                selected = static_cast<int>(i);
        }
        if (ListBoxColorPal->count() > 0)
            ListBoxColorPal->setCurrentRow(selected);
    }
    ListBoxColorPalClick();
    int result = m_runner.run(*this);
    if (result == PLATFORM::mrOk && !list.GetPalette(selectedName(), palette))
        result = PLATFORM::mrCancel;
    return result == PLATFORM::mrOk ? PLATFORM::mrOk : PLATFORM::mrCancel;
}

std::string TColorPaletteSelection::selectedName() const {
    const QListWidgetItem * item = ListBoxColorPal->currentItem();
    return item != nullptr ? PLATFORM::modelText(item->text()) : std::string();
}

void TColorPaletteSelection::ListBoxColorPalClick() {
    ColorPalette palette;
    if (m_list)
        m_list->GetPalette(selectedName(), palette);
    DrawPalette(palette);
}

int TColorPaletteSelection::cellSize(int width, int height, std::size_t entries) {
    return static_cast<std::size_t>((width / 20) * (height / 20)) < entries ? 10 : 20;
}

void TColorPaletteSelection::DrawPalette(const ColorPalette & palette) {
    QPixmap pixmap(previewWidth, previewHeight);
    pixmap.fill(this->palette().color(QPalette::Window));
    const int s = cellSize(previewWidth, previewHeight, palette.size());
    const int columns = previewWidth / s, rows = previewHeight / s;
    QPainter p(&pixmap);
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            const std::size_t index = static_cast<std::size_t>(c * rows + r);
            if (index < palette.size())
                p.fillRect(QRect(c * s, r * s, s, s), PLATFORM::toQColor(palette[index].color));
        }
    p.end();
    ImagePalette->setPixmap(pixmap);
}
