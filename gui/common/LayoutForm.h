#ifndef GUI_LAYOUTFORM_H
#define GUI_LAYOUTFORM_H

namespace MORVENA {

/*! A window that the layout manager places: its bounds and its minimum
    size. The views implement it over their widgets; tests over plain
    numbers. */
class LayoutForm {
public:
    virtual ~LayoutForm() = default;
    virtual int left() const = 0;
    virtual int top() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void setBounds(int left, int top, int width, int height) = 0;
    /*! The form's minimum size; 0 when it declares none. */
    virtual int minimumWidth() const = 0;
    virtual int minimumHeight() const = 0;
    virtual bool isVisible() const = 0;
};

} // namespace MORVENA

#endif // GUI_LAYOUTFORM_H
