#ifndef GUI_CONSTRUCTIONPICTURE_H
#define GUI_CONSTRUCTIONPICTURE_H

#include <string>
#include <vector>

#include <QByteArray>
#include <QImage>

#include "platform/TColor.h"

namespace MORVENA {

class ConstructionGrid;

/*! The picture of a construction that the view copies to the clipboard:
    filled rectangles of the elements with a material and black lines where
    the material changes, in pixels, the longer side about 1000 pixels. */
class ConstructionPicture {
public:
    struct Rect {
        int                 x1, y1, x2, y2;
        PLATFORM::TColor    colour;
    };
    struct Line {
        int x1, y1, x2, y2;
    };

    /*! The picture of \a grid with steps \a xSteps, \a ySteps (m), from the
        top-left corner to the last column and row holding a material;
        false (nothing) for an empty grid or an extent of 0. */
    static bool build(const ConstructionGrid & grid, const std::vector<double> & xSteps,
                      const std::vector<double> & ySteps, ConstructionPicture & picture);

    /*! The picture drawn on white. */
    QImage image() const;
    /*! The picture as an SVG document. */
    QByteArray svg() const;

    int                 width = 0;
    int                 height = 0;
    std::vector<Rect>   rects;
    std::vector<Line>   lines;
};

} // namespace MORVENA

#endif // GUI_CONSTRUCTIONPICTURE_H
