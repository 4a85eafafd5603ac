#include "gui/common/FormLayout3Columns.h"

#include <algorithm>

#include <QLabel>
#include <QMargins>
#include <QVariant>
#include <QWidget>

#include "platform/gui/GuiHelpers.h"

namespace MorvenaGUI {

namespace {

QMargins marginsOf(const QWidget * w) {
    return w->property("controlMargins").value<QMargins>();
}

void setStyles(QWidget * w, int marginStyle, int anchorStyle) {
    PLATFORM::setDialogControlMargins(w, marginStyle);
    PLATFORM::setDialogControlAnchors(w, anchorStyle);
    if (QLabel * label = qobject_cast<QLabel *>(w)) {
        label->setWordWrap(false);
        label->adjustSize();
    }
}

void setLeftWidth(QWidget * w, int left, int width) {
    w->setGeometry(left, w->y(), std::max(0, width), w->height());
}

} // namespace

FormLayout3Columns::FormLayout3Columns(QWidget * parent, int spacingMode) :
    m_parent(parent), m_spacingMode(spacingMode)
{
}

void FormLayout3Columns::addRow(const Element & row) {
    m_rows.push_back(row);
    int style = 2;
    if (m_rows.size() == 1 && (m_spacingMode == 0 || m_spacingMode == 3))
        style = 1;
    setStyles(row.caption, style, 0);
    if (row.edit != nullptr) {
        PLATFORM::setDialogControlMargins(row.edit, style);
        PLATFORM::setDialogControlAnchors(row.edit, 4);
    }
    if (row.unit != nullptr)
        setStyles(row.unit, style, 1);
}

int FormLayout3Columns::captionColumnWidth() const {
    int c = 0;
    for (const Element & r : m_rows)
        c = std::max(c, r.caption->width());
    return c;
}

void FormLayout3Columns::arrange() {
    if (m_rows.empty())
        return;
    if (m_spacingMode == 1 || m_spacingMode == 3) {
        const Element & last = m_rows.back();
        for (QWidget * w : { last.caption, last.edit, last.unit })
            if (w != nullptr)
                PLATFORM::setDialogControlMargins(w, 3);
    }
    const int c = captionColumnWidth();
    int u = 0;
    const QWidget * referenceUnit = nullptr;
    for (const Element & r : m_rows)
        if (r.unit != nullptr) {
            u = std::max(u, r.unit->width());
            referenceUnit = r.unit;
        }
    const Element & first = m_rows.front();
    const int left = marginsOf(first.caption).left();
    const int e = left + c + marginsOf(first.caption).right();
    const QWidget * rightmost = first.unit != nullptr ? first.unit : first.edit != nullptr ? first.edit : first.caption;
    const int r = marginsOf(rightmost).right();
    const int s = referenceUnit != nullptr ? u + marginsOf(referenceUnit).right() : 0;
    const int clientWidth = m_parent->contentsRect().width();
    const int w = first.edit != nullptr ? clientWidth - e - marginsOf(first.edit).right() - s : 0;
    for (const Element & row : m_rows) {
        setLeftWidth(row.caption, left, c);
        if (row.edit == nullptr)
            continue;
        if (row.unit != nullptr) {
            setLeftWidth(row.edit, e, w);
            setLeftWidth(row.unit, clientWidth - r - u, u);
        }
        else
            setLeftWidth(row.edit, e, clientWidth - e - r);
    }
}

} // namespace MorvenaGUI
