#ifndef POST_PROCESSOR_STYLING_TITLESHAPEPREVIEW_H
#define POST_PROCESSOR_STYLING_TITLESHAPEPREVIEW_H

#include <QWidget>

#include "platform/gui/ChartStyles.h"

/*! A rectangle filled with a back colour and framed with a pen: how a
    framed text box will look. */
class TitleShapePreview : public QWidget {
    Q_OBJECT
public:
    explicit TitleShapePreview(QWidget * parent = nullptr);

    void setLook(const PLATFORM::ChartPen & pen, PLATFORM::TColor back);
    const PLATFORM::ChartPen & pen() const { return m_pen; }
    PLATFORM::TColor back() const { return m_back; }

    QSize sizeHint() const override { return QSize(65, 41); }

protected:
    void paintEvent(QPaintEvent * event) override;

private:
    PLATFORM::ChartPen m_pen;
    PLATFORM::TColor   m_back = PLATFORM::clWhite;
};

#endif // POST_PROCESSOR_STYLING_TITLESHAPEPREVIEW_H
