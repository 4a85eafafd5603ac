#ifndef POST_PROCESSOR_STYLING_TLINESTYLEFRAMEOCOL_H
#define POST_PROCESSOR_STYLING_TLINESTYLEFRAMEOCOL_H

#include "post_processor/styling/LineStyleFrameBase.h"

/*! Edits the width and style of a bound pen in place; the colour is not
    the frame's. The style list shows the item texts only. */
class TLineStyleFrameOCol : public LineStyleFrameBase {
    Q_OBJECT
public:
    explicit TLineStyleFrameOCol(QWidget * parent = nullptr);

    /*! Binds \a pen (not owned; it must outlive the binding) and shows its
        width and style; the pen is not written. Null changes nothing. */
    void SetPen(PLATFORM::ChartPen * pen);
};

#endif // POST_PROCESSOR_STYLING_TLINESTYLEFRAMEOCOL_H
