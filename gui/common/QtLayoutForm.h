#ifndef GUI_QTLAYOUTFORM_H
#define GUI_QTLAYOUTFORM_H

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include "gui/common/LayoutForm.h"

namespace MORVENA {

/*! A top-level widget as the layout manager places it. Its bounds are the
    outer frame that the window manager draws around it (title bar and
    borders included), so that what is read is what is set: setBounds() puts
    the frame where left() and top() read it back, and the minimum size is
    the widget's plus its frame.

    A window the window manager has not framed yet (never shown) has no
    frame of its own: it is counted with the frame last seen on any window of
    the program, since the window manager gives them all the same one. */
class QtLayoutForm : public LayoutForm {
public:
    explicit QtLayoutForm(QWidget * widget) : m_widget(widget) {}

    int left() const override { return m_widget ? geometry().x() - margins().left() : 0; }
    int top() const override { return m_widget ? geometry().y() - margins().top() : 0; }
    int width() const override { return m_widget ? geometry().width() + margins().left() + margins().right() : 0; }
    int height() const override {
        return m_widget ? geometry().height() + margins().top() + margins().bottom() : 0;
    }
    void setBounds(int l, int t, int w, int h) override;
    int minimumWidth() const override;
    int minimumHeight() const override;
    bool isVisible() const override { return m_widget && m_widget->isVisible(); }

    /*! The frame around the widget: its own when the window manager drew
        one, else the one last seen on a window of the program (none when
        no window has had one). */
    QMargins margins() const;

    /*! Whether the window manager has drawn a frame around the widget. */
    bool framed() const;

    QWidget * widget() const { return m_widget; }

private:
    /*! The widget's bounds without the frame. Those of its window while it
        is shown: when the window manager moves and resizes it at once (its
        top edge dragged), the widget learns the new size before the new
        position, and its resize handler must see both. */
    QRect geometry() const;

    /*! The frame the window manager drew around the widget (none yet: 0). */
    QMargins ownMargins() const;

    QPointer<QWidget> m_widget;
};

} // namespace MORVENA

#endif // GUI_QTLAYOUTFORM_H
