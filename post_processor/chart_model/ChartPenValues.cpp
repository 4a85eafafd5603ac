/*
 * Copies six values between a chart pen and a stored record; other settings of the pen are neither
 * read nor changed.
 */
#include "post_processor/chart_model/ChartPenValues.h"

ChartPenValues::ChartPenValues(bool visible_, bool smallDots_, PLATFORM::TColor color_, int width_, int style_,
                               int mode_) :
    visible(visible_), smallDots(smallDots_), color(color_), width(width_), style(style_), mode(mode_)
{
}

void ChartPenValues::ReadFrom(const PLATFORM::ChartPen * pen) {
    // Assigning a fresh object clears values from an earlier read, so a reused record ends up with
    // the defaults too.
    if (pen == nullptr) {
        *this = ChartPenValues();
        return;
    }
    visible = pen->visible;
    smallDots = pen->smallDots;
    color = pen->color;
    width = pen->width;
    style = pen->style;
    mode = pen->mode;
}

void ChartPenValues::WriteTo(PLATFORM::ChartPen & pen) const {
    pen.visible = visible;
    pen.smallDots = smallDots;
    pen.color = color;
    pen.width = width;
    pen.style = style;
    pen.mode = mode;
}
