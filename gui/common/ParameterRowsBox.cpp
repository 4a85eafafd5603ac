/*
 * Stacks rows of up to three controls from the top of the box. The column layout sets the
 * horizontal positions, then arrange() sets the vertical ones from the size hints. contentHeight()
 * adds up the same margins and row heights for the size hint, so the two must change together.
 */
#include "gui/common/ParameterRowsBox.h"

#include <algorithm>

#include <QMargins>
#include <QVariant>

namespace MORVENA {

namespace {

QMargins marginsOf(const QWidget * w) {
    // A widget without this property yields zero margins. The rows take their margins from the
    // caption, which therefore must not be null.
    return w->property("controlMargins").value<QMargins>();
}

int rowHeight(const MorvenaGUI::FormLayout3Columns::Element & row) {
    int h = 0;
    for (const QWidget * w : { row.caption, row.edit, row.unit })
        if (w != nullptr)
            h = std::max(h, w->sizeHint().height());
    return h;
}

} // namespace

ParameterRowsBox::ParameterRowsBox(const QString & title, QWidget * parent, int spacingMode) :
    QGroupBox(title, parent), m_layout(this, spacingMode)
{
}

void ParameterRowsBox::addRow(QWidget * caption, QWidget * edit, QWidget * unit) {
    for (QWidget * w : { caption, edit, unit })
        if (w != nullptr) {
            w->setParent(this);
            // Changing the parent hides a widget, so it has to be shown again.
            w->show();
        }
    m_layout.addRow({ caption, edit, unit });
    arrange();
    updateGeometry();
}

int ParameterRowsBox::contentHeight() const {
    int y = contentsRect().top();
    for (const auto & row : m_layout.rows()) {
        const QMargins m = marginsOf(row.caption);
        y += m.top() + rowHeight(row) + m.bottom();
    }
    return y;
}

void ParameterRowsBox::arrange() {
    // The columns come first, because the loop below keeps the x and width they set.
    m_layout.arrange();
    int y = contentsRect().top();
    for (const auto & row : m_layout.rows()) {
        const QMargins m = marginsOf(row.caption);
        const int h = rowHeight(row);
        y += m.top();
        for (QWidget * w : { row.caption, row.edit, row.unit })
            if (w != nullptr)
                w->setGeometry(w->x(), y + (h - std::min(h, w->sizeHint().height())) / 2, w->width(),
                               std::min(h, w->sizeHint().height()));
        y += h + m.bottom();
    }
}

QSize ParameterRowsBox::minimumSizeHint() const {
    int w = 0;
    for (const auto & row : m_layout.rows()) {
        int rw = 9 + row.caption->sizeHint().width() + 9;
        if (row.edit != nullptr)
            rw += std::max(80, row.edit->minimumSizeHint().width()) + 9;
        if (row.unit != nullptr)
            rw += row.unit->sizeHint().width() + 9;
        w = std::max(w, rw);
    }
    return QSize(std::max(w, QGroupBox::minimumSizeHint().width()), contentHeight() + 6);
}

void ParameterRowsBox::resizeEvent(QResizeEvent * event) {
    QGroupBox::resizeEvent(event);
    arrange();
}

} // namespace MORVENA
