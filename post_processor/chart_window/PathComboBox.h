#ifndef POST_PROCESSOR_CHART_WINDOW_PATHCOMBOBOX_H
#define POST_PROCESSOR_CHART_WINDOW_PATHCOMBOBOX_H

#include <QComboBox>

/*! A combo box of file-like names (the chart selection box): its items and
    its current text are shortened as file paths are, middle folders giving
    way to an ellipsis, left-aligned. */
class PathComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit PathComboBox(QWidget * parent = nullptr);

protected:
    void paintEvent(QPaintEvent * event) override;
};

#endif // POST_PROCESSOR_CHART_WINDOW_PATHCOMBOBOX_H
