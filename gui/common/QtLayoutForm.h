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
    the widget's plus its frame (PLATFORM::WindowFrame measures and places
    it). */
class QtLayoutForm : public LayoutForm {
public:
    explicit QtLayoutForm(QWidget * widget) : m_widget(widget) {}

    int left() const override;
    int top() const override;
    int width() const override;
    int height() const override;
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
    QPointer<QWidget> m_widget;
};

} // namespace MORVENA

#endif // GUI_QTLAYOUTFORM_H
