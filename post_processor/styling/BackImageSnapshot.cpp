/*
 * Keeps four chart settings by value and writes them back on restore(), redrawing the chart only
 * when at least one had been altered.
 */
#include "post_processor/styling/BackImageSnapshot.h"

#include "platform/gui/ChartModel.h"

BackImageSnapshot::BackImageSnapshot(const PLATFORM::ChartModel & chart)
    : m_inside(chart.backImage.inside),
      m_transparent(chart.backImage.transparent),
      m_mode(chart.backImage.mode),
      m_color(chart.color) {}

bool BackImageSnapshot::restore(PLATFORM::ChartModel & chart) const {
    PLATFORM::ChartBackImage & image = chart.backImage;
    // Compared before the assignments below, which would make every pair equal and lose the
    // answer.
    const bool differs = image.inside != m_inside || image.transparent != m_transparent || image.mode != m_mode ||
                         chart.color != m_color;
    image.inside = m_inside;
    image.transparent = m_transparent;
    image.mode = m_mode;
    chart.color = m_color;
    if (differs)
        chart.changed();
    return differs;
}

// Mode 3 or a negative mode both give -1.
int BackImageSnapshot::positionRow(int mode) { return mode >= 0 && mode <= 2 ? mode : -1; }
