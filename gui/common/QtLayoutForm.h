#ifndef GUI_QTLAYOUTFORM_H
#define GUI_QTLAYOUTFORM_H

#include <QPointer>
#include <QWidget>

#include "gui/common/LayoutForm.h"

namespace MORVENA {

/*! A top-level widget as the layout manager places it (its frame geometry
    is not counted: the bounds are the widget's geometry). */
class QtLayoutForm : public LayoutForm {
public:
    explicit QtLayoutForm(QWidget * widget) : m_widget(widget) {}

    int left() const override { return m_widget ? m_widget->x() : 0; }
    int top() const override { return m_widget ? m_widget->y() : 0; }
    int width() const override { return m_widget ? m_widget->width() : 0; }
    int height() const override { return m_widget ? m_widget->height() : 0; }
    void setBounds(int l, int t, int w, int h) override {
        if (m_widget)
            m_widget->setGeometry(l, t, w, h);
    }
    int minimumWidth() const override { return m_widget ? m_widget->minimumWidth() : 0; }
    int minimumHeight() const override { return m_widget ? m_widget->minimumHeight() : 0; }
    bool isVisible() const override { return m_widget && m_widget->isVisible(); }

    QWidget * widget() const { return m_widget; }

private:
    QPointer<QWidget> m_widget;
};

} // namespace MORVENA

#endif // GUI_QTLAYOUTFORM_H
