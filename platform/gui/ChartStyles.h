#ifndef PLATFORM_GUI_CHARTSTYLES_H
#define PLATFORM_GUI_CHARTSTYLES_H

#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include "platform/FontRecord.h"
#include "platform/TColor.h"

/*! The looks of chart elements: pens, brushes, shadows, gradients and
    pictures, and the full chart title. Plain values that the chart model
    keeps and the views draw; they know nothing of widgets. */
namespace PLATFORM {

/*! Pen styles (the values that pen-style lists and files store). */
enum PenStyle { psSolid = 0, psDash = 1, psDot = 2, psDashDot = 3, psDashDotDot = 4, psClear = 5, psInsideFrame = 6 };

/*! Pen modes: how a line combines with what is drawn below it. */
enum PenMode {
    pmBlack = 0, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, pmMergeNotPen,
    pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};

/*! Brush styles. */
enum BrushStyle { bsSolid = 0, bsClear = 1, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

/*! A line's pen; style one of PenStyle (5: nothing drawn). */
struct ChartPen {
    TColor  color = clBlack;
    int     width = 1;
    int     style = psSolid;
    bool    visible = true;
    int     mode = pmCopy;      ///< PenMode
    bool    smallDots = false;  ///< drawn as single-pixel dots
    int     smallSpace = 0;     ///< extra space between dots (0: none)
};

/*! How an area is filled. A null image or bitmap is none. */
struct ChartBrush {
    TColor  color = clWhite;
    TColor  backColor = clWhite;
    QImage  image;
    QImage  bitmap;
    int     style = bsSolid;    ///< BrushStyle
};

/*! The shadow behind a framed element. */
struct ChartShadow {
    bool    clip = false;
    TColor  color = clGray;
    int     horizSize = 0;
    int     vertSize = 0;
    bool    smooth = true;
    int     smoothBlur = 0;
    int     transparency = 0;   ///< percent, 0..100
    bool    visible = false;
};

/*! The values every gradient has. Direction 0 is top to bottom. */
struct ChartGradientBase {
    TColor  startColor = clWhite;
    TColor  endColor = clYellow;
    TColor  midColor = clNone;      ///< clNone: two colours only
    int     angle = 0;
    int     balance = 50;
    int     direction = 0;
    int     radialX = 0;
    int     radialY = 0;
    bool    visible = false;
};

/*! The gradient drawn over a gradient, with its own transparency. */
struct ChartSubGradient : ChartGradientBase {
    int transparency = 50;
};

/*! A gradient fill; its sub-gradient is drawn over it when visible. */
struct ChartGradient : ChartGradientBase {
    ChartSubGradient subGradient;
};

/*! A picture drawn behind an element. Mode 0 stretches it, 1 tiles it,
    2 centres it, 3 places it at left and top. */
struct ChartBackImage {
    QImage  picture;
    int     mode = 0;
    bool    inside = false;     ///< only inside the frame
    int     left = 0;
    int     top = 0;
    bool    transparent = false;    ///< the colour of its bottom-left pixel is not drawn
};

/*! A title of one or more lines with its frame, fill and position. */
struct ChartTitle {
    std::vector<std::string>    text;
    bool                        visible = true;
    FontRecord                  font;

    bool            adjustFrame = true;
    int             alignment = 2;          ///< 0 left, 1 right, 2 centred
    int             bevel = 0;              ///< 0 none, 1 lowered, 2 raised
    int             bevelWidth = 2;
    ChartBrush      brush;
    TColor          color = clWhite;
    bool            customPosition = false; ///< left and top hold the position
    ChartPen        frame;
    ChartGradient   gradient;
    int             left = 0;
    std::shared_ptr<ChartBackImage> picture;    ///< null: none
    ChartShadow     shadow;
    int             shapeStyle = 0;         ///< 0 rectangle, 1 round rectangle
    int             textFormat = 0;         ///< 0 normal, 1 HTML
    int             top = 0;
    int             transparency = 0;       ///< percent
    bool            transparent = true;     ///< no fill, no frame
    int             vertMargin = 5;
    int             roundSize = 16;
    TColor          shadowColor = clBlack;
    int             shadowSize = 3;
    int             height = 0;
    int             width = 0;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_CHARTSTYLES_H
