/*
 * Shortens paths in a combo box in two places, because Qt draws them separately: a delegate paints
 * the list items and paintEvent paints the closed box. Both measure the room left for text and
 * pass it to the same elidedPath helper, so only the drawn text changes and the stored items keep
 * their full paths.
 */
#include "post_processor/chart_window/PathComboBox.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include "post_processor/chart_data/dialogs/ElidedPath.h"

namespace {

QString shortened(const QString & text, int width, const QFont & font) {
    // The floor of 10 pixels keeps a zero or negative width, as in a very small box, from reaching
    // elidedPath.
    return QString::fromStdString(elidedPath(text.toStdString(), std::max(width, 10), font));
}

/*! Draws each item's text shortened to the item's width. */
class PathItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter * painter, const QStyleOptionViewItem & option, const QModelIndex & index) const override {
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        item.text = shortened(item.text, item.rect.width() - 8, item.font);
        item.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        const QWidget * widget = option.widget;
        QStyle * style = widget != nullptr ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    }
};

} // namespace

PathComboBox::PathComboBox(QWidget * parent) : QComboBox(parent) {
    setItemDelegate(new PathItemDelegate(this));
}

void PathComboBox::paintEvent(QPaintEvent *) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Only the local style option is altered, after the frame is drawn, so currentText() still
    // returns the whole path.
    option.currentText = shortened(option.currentText, field.width() - 4, font());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
