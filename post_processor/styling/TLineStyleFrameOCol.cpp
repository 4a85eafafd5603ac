#include "post_processor/styling/TLineStyleFrameOCol.h"

TLineStyleFrameOCol::TLineStyleFrameOCol(QWidget * parent) : LineStyleFrameBase(false, parent) {}

void TLineStyleFrameOCol::SetPen(PLATFORM::ChartPen * pen) {
    if (pen == nullptr)
        return;
    bindPen(pen);
}
