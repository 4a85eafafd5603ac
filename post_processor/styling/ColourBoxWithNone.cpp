/*
 * Fills a combo box with swatch rows that carry their colour as item data, and keeps the custom
 * entry as the last row. Selections made by the program and colours confirmed in the dialog both
 * go through setSelectedColour(), which finds the row by its data or inserts a new one.
 * m_customRow follows these inserts, and m_lastRow is the row to return to when the dialog is
 * cancelled.
 */
#include "post_processor/styling/ColourBoxWithNone.h"

#include <cstdio>

#include <QPixmap>

#include "platform/gui/QtConversions.h"
#include "post_processor/styling/ColourChooser.h"

using namespace PLATFORM;

namespace {

struct NamedColour {
    const char * name;
    TColor       colour;
};

const NamedColour LISTED[] = {
    { "Black", clBlack },   { "Maroon", clMaroon },       { "Green", clGreen },         { "Olive", clOlive },
    { "Navy", clNavy },     { "Purple", clPurple },       { "Teal", clTeal },           { "Gray", clGray },
    { "Silver", clSilver }, { "Red", clRed },             { "Lime", clLime },           { "Yellow", clYellow },
    { "Blue", clBlue },     { "Fuchsia", clFuchsia },     { "Aqua", clAqua },           { "White", clWhite },
    { "Money Green", clMoneyGreen }, { "Sky Blue", clSkyBlue }, { "Cream", clCream },   { "Medium Gray", clMedGray },
    { "Window", clWindow }, { "Window Text", clWindowText }, { "Button Face", clBtnFace }, { "Highlight", clHighlight },
    { "None", clNone },
};

QString hexName(TColor colour) {
    char text[16];
    // The dollar sign, eight hex digits and the final null take 10 of the 16 bytes; 0x1234 gives
    // "$00001234".
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(colour));
    return QString::fromLatin1(text);
}

} // namespace

ColourBoxWithNone::ColourBoxWithNone(QWidget * parent) : QComboBox(parent) {
    for (const NamedColour & c : LISTED)
        addColour(QString::fromLatin1(c.name), c.colour, count());
    // The 25 listed colours take rows 0 to 24, so this starts at 25. The entry carries no colour,
    // which is why selectedColour() tests for its row.
    m_customRow = count();
    addItem(QStringLiteral("Custom..."));
    setCurrentIndex(0);
    connect(this, qOverload<int>(&QComboBox::activated), this, &ColourBoxWithNone::chosen);
}

void ColourBoxWithNone::addColour(const QString & name, TColor colour, int at) {
    QPixmap swatch(14, 14);
    const QColor shown = toQColor(colour);
    swatch.fill(shown.isValid() ? shown : QColor(Qt::transparent));
    insertItem(at, QIcon(swatch), name, QVariant::fromValue<quint32>(colour));
}

TColor ColourBoxWithNone::selectedColour() const {
    return currentIndex() < 0 || currentIndex() == m_customRow ? clNone : currentData().value<quint32>();
}

void ColourBoxWithNone::setSelectedColour(TColor colour) {
    int row = findData(QVariant::fromValue<quint32>(colour));
    if (row < 0) {
        row = m_customRow;
        // The new row takes the place of the custom entry and pushes it down by one; the rows
        // above keep their numbers, so m_lastRow stays valid.
        addColour(hexName(colour), colour, row);
        ++m_customRow;
    }
    setCurrentIndex(row);
    m_lastRow = row;
}

void ColourBoxWithNone::chosen(int row) {
    if (row == m_customRow) {
        TColor colour = currentIndex() >= 0 ? TColor(itemData(m_lastRow).value<quint32>()) : clBlack;
        if (!ColourChooser::instance().execute(colour)) {
            // The box already shows the custom entry when activated() arrives, so a cancel has to
            // put the earlier row back.
            setCurrentIndex(m_lastRow);
            return;
        }
        setSelectedColour(colour);
    } else {
        m_lastRow = row;
    }
    emit colourChanged();
}
