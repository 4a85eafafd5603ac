#ifndef POST_PROCESSOR_STYLING_GRADIENTPREVIEW_H
#define POST_PROCESSOR_STYLING_GRADIENTPREVIEW_H

#include <QFrame>

#include "platform/TColor.h"
#include "platform/gui/ChartStyles.h"

/*! A small picture of a gradient running in one direction; its tag is that
    direction. Clicks and double clicks are passed on. */
class GradientPreview : public QFrame {
    Q_OBJECT
public:
    explicit GradientPreview(int direction, QWidget * parent = nullptr);

    int tag = 0;
    PLATFORM::ChartGradientBase gradient;   ///< colours drawn; direction is the tag
    /*! Draws one plain colour (color) instead of the gradient; clNone
        draws nothing over the face. */
    bool swatch = false;
    PLATFORM::TColor color = PLATFORM::clNone;

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent * event) override;
    void mousePressEvent(QMouseEvent * event) override;
    void mouseDoubleClickEvent(QMouseEvent * event) override;
};

#endif // POST_PROCESSOR_STYLING_GRADIENTPREVIEW_H
