#ifndef POST_PROCESSOR_STYLING_TLINESTYLEFRAME_H
#define POST_PROCESSOR_STYLING_TLINESTYLEFRAME_H

#include "platform/gui/DrawingSurface.h"
#include "post_processor/styling/LineStyleFrameBase.h"

class QLabel;
class QPushButton;
class PenStyleItemDelegate;
class SixteenColourGrid;

/*! Edits width, style and colour of a bound pen in place and shows a
    preview line. Colours come from the 16-colour grid or the colour dialog
    (ColourChooser); a colour that is not one of the 16 marks the first cell
    while the pen keeps it. */
class TLineStyleFrame : public LineStyleFrameBase {
    Q_OBJECT
public:
    static const int PREVIEW_WIDTH = 105;
    static const int PREVIEW_HEIGHT = 25;

    explicit TLineStyleFrame(QWidget * parent = nullptr);

    /*! Binds \a pen (not owned; it must outlive the binding) and shows its
        colour, width and style; the pen keeps its values. Null changes nothing. */
    void SetPen(PLATFORM::ChartPen * pen);
    /*! Marks \a colour in the grid: the last of the 16 cells of that
        colour, the first cell when none is. Raises no colour change. */
    void SelectGridColor(PLATFORM::TColor colour);
    /*! Writes colour, style and width into the pen and redraws the preview. */
    void ApplyAndDraw();

    /*! The preview of \a pen on a picture of \a width by \a height: white,
        and a line half-way down from x = 2 to width - 2. */
    static void drawPreview(PLATFORM::DrawingSurface & canvas, int width, int height, const PLATFORM::ChartPen & pen);

    QLabel *            LineImage;
    QGroupBox *         grp_colorTable;
    SixteenColourGrid * CLineColorGrid;
    QPushButton *       ColDlgBtn;

public slots:
    void CLineColorGridClick();
    void ColDlgBtnClick();

protected:
    void penWritten() override;

private:
    PenStyleItemDelegate * m_delegate;
    bool                   m_eventsEnabled = true;
};

#endif // POST_PROCESSOR_STYLING_TLINESTYLEFRAME_H
