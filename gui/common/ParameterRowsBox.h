#ifndef GUI_PARAMETERROWSBOX_H
#define GUI_PARAMETERROWSBOX_H

#include <QGroupBox>

#include "gui/common/FormLayout3Columns.h"

namespace MORVENA {

/*! A group box whose rows (caption, entry control, unit label) stand in
    the three aligned columns of MorvenaGUI::FormLayout3Columns: rows are
    stacked from the top with their margins, the columns are arranged on
    every resize. */
class ParameterRowsBox : public QGroupBox {
    Q_OBJECT
public:
    ParameterRowsBox(const QString & title, QWidget * parent, int spacingMode);

    /*! Appends a row below the last one; the controls become children of
        the box. */
    void addRow(QWidget * caption, QWidget * edit = nullptr, QWidget * unit = nullptr);
    /*! Places the rows vertically and arranges the columns. */
    void arrange();

    int captionColumnWidth() const { return m_layout.captionColumnWidth(); }
    const std::vector<MorvenaGUI::FormLayout3Columns::Element> & rowsOf() const { return m_layout.rows(); }
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override { return minimumSizeHint(); }

protected:
    void resizeEvent(QResizeEvent * event) override;

private:
    int contentHeight() const;
    MorvenaGUI::FormLayout3Columns m_layout;
};

} // namespace MORVENA

#endif // GUI_PARAMETERROWSBOX_H
