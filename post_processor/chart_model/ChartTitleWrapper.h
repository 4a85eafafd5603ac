#ifndef POST_PROCESSOR_CHART_MODEL_CHARTTITLEWRAPPER_H
#define POST_PROCESSOR_CHART_MODEL_CHARTTITLEWRAPPER_H

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/ChartStyles.h"
#include "post_processor/chart_model/ChartBrushWrapper.h"
#include "post_processor/chart_model/ChartPenWrapper.h"
#include "post_processor/chart_model/TeeFontWrapper.h"
#include "post_processor/chart_model/TeeGradientWrapper.h"
#include "post_processor/chart_model/TeeShadowWrapper.h"

/*! A snapshot of a whole chart title, taken when the title dialog opens and
    written back when it is cancelled. The text is the title's lines, each
    followed by a line break. */
class ChartTitleWrapper {
public:
    /*! The snapshot of \a title; the defaults below (and taken false) for none. */
    explicit ChartTitleWrapper(const PLATFORM::ChartTitle * title = nullptr);
    ChartTitleWrapper(const ChartTitleWrapper & other);
    ChartTitleWrapper & operator=(ChartTitleWrapper other);
    ~ChartTitleWrapper();
    /*! A snapshot of \a title replaces the current one. */
    ChartTitleWrapper & operator=(const PLATFORM::ChartTitle & title);

    void swap(ChartTitleWrapper & other);
    /*! Writes the snapshot back; Top and Left only with customPosition.
        Nothing for none. */
    void Apply(PLATFORM::ChartTitle * title) const;

    bool                picturePresent() const { return picture != nullptr; }
    /*! The lines of \a text (LF or CRLF; a final line break ends the last line). */
    static std::vector<std::string> TextLines(const std::string & text);

    bool                adjustFrame = true;
    int                 alignment = 2;
    unsigned char       bevel = 0;
    int                 bevelWidth = 2;
    ChartBrushWrapper   brush;
    PLATFORM::TColor    color = 0xFFFFFF;
    bool                customPosition = false;
    TeeFontWrapper      font;
    ChartPenWrapper     frame;
    TeeGradientWrapper  gradient;
    int                 left = 0;
    std::unique_ptr<PLATFORM::ChartBackImage> picture;  ///< owned copy; null: none
    TeeShadowWrapper    shadow;
    unsigned char       shapeStyle = 0;
    std::string         text;
    unsigned char       textFormat = 0;
    int                 top = 0;
    unsigned char       transparency = 0;
    bool                transparent = true;
    int                 vertMargin = 5;
    bool                visible = true;
    int                 roundSize = 16;
    bool                taken = false;
    PLATFORM::TColor    shadowColor = PLATFORM::clBlack;
    int                 shadowSize = 3;
    int                 height = 0;
    int                 width = 0;
};

#endif // POST_PROCESSOR_CHART_MODEL_CHARTTITLEWRAPPER_H
