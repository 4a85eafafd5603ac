#ifndef POST_PROCESSOR_STYLING_PENSTYLEITEMDELEGATE_H
#define POST_PROCESSOR_STYLING_PENSTYLEITEMDELEGATE_H

#include <QStyledItemDelegate>

#include "post_processor/chart_model/FixedPenList.h"

/*! Draws the rows of a pen-style list as their text followed by a sample
    line of the row's style. The texts are measured once per reset(). */
class PenStyleItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit PenStyleItemDelegate(QObject * parent = nullptr);

    /*! The texts are measured again at the next item drawn. */
    void reset();

    void paint(QPainter * painter, const QStyleOptionViewItem & option, const QModelIndex & index) const override;

private:
    FixedPenList m_pens;
    mutable bool m_measured = false;
    mutable int  m_widestText = 0;
};

#endif // POST_PROCESSOR_STYLING_PENSTYLEITEMDELEGATE_H
