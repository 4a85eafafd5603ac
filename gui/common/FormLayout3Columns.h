#ifndef GUI_FORMLAYOUT3COLUMNS_H
#define GUI_FORMLAYOUT3COLUMNS_H

#include <vector>

class QWidget;

namespace MorvenaGUI {

/*! Rows of caption, entry control and unit label inside a container,
    arranged in three aligned columns that follow the container's width:
    captions at the left as wide as the widest caption, entry controls
    filling the middle, unit labels as wide as the widest unit at the right.
    Margins and anchors are the dialog styles (property "controlMargins");
    vertical positions are left to the rows. Controls are not owned. */
class FormLayout3Columns {
public:
    /*! One row: the caption (required), the edit and the unit (optional). */
    struct Element {
        Element(QWidget * caption, QWidget * edit = nullptr, QWidget * unit = nullptr) :
            caption(caption), edit(edit), unit(unit) {}
        QWidget * caption;
        QWidget * edit;
        QWidget * unit;
    };

    /*! \a spacingMode: 0 extra space above the first row, 1 below the last
        row, 2 none, 3 both. */
    FormLayout3Columns(QWidget * parent, int spacingMode);

    /*! Appends a row (rows in their top-to-bottom order) and gives its
        controls their margins and anchors; labels get automatic size. */
    void addRow(const Element & row);

    /*! Places and sizes all rows horizontally in the parent's client width. */
    void arrange();

    /*! The width of the widest caption (0 without rows). */
    int captionColumnWidth() const;

    const std::vector<Element> & rows() const { return m_rows; }

private:
    QWidget *               m_parent;
    int                     m_spacingMode;
    std::vector<Element>    m_rows;
};

} // namespace MorvenaGUI

#endif // GUI_FORMLAYOUT3COLUMNS_H
