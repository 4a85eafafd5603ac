#include "post_processor/styling/ArrowListEditor.h"

bool ArrowListEditor::open(const std::vector<TArrowLines> & arrows) {
    m_arrows = arrows;
    m_current = -1;
    return !m_arrows.empty();
}

std::string ArrowListEditor::entryText(const TArrowLines & arrow) {
    return "From.x: " + std::to_string(arrow.start.x) + " From.y: " + std::to_string(arrow.start.y);
}

std::vector<std::string> ArrowListEditor::entries() const {
    std::vector<std::string> texts;
    texts.reserve(m_arrows.size());
    for (const TArrowLines & a : m_arrows)
        texts.push_back(entryText(a));
    return texts;
}

ArrowFields ArrowListEditor::fieldsOf(const TArrowLines & arrow) {
    ArrowFields f;
    f.relative = arrow.relative;
    f.visible = arrow.visible;
    f.filled = arrow.filled;
    f.fromX = arrow.start.x;
    f.fromY = arrow.start.y;
    f.toX = arrow.end.x;
    f.toY = arrow.end.y;
    f.headWidth = arrow.headWidth;
    f.headHeight = arrow.headHeight;
    return f;
}

void ArrowListEditor::store(int i, const ArrowFields & f, const PLATFORM::ChartPen & pen) {
    if (i < 0 || i >= static_cast<int>(m_arrows.size()))
        return;
    TArrowLines & a = m_arrows[static_cast<std::size_t>(i)];
    a.relative = f.relative;
    a.visible = f.visible;
    a.filled = f.filled;
    a.SetStart({ f.fromX, f.fromY });
    a.SetEnd({ f.toX, f.toY });
    a.TakePen(pen);
    a.SetHeadWidth(f.headWidth);
    a.SetHeadHeight(f.headHeight);
}

void ArrowListEditor::setHeadVisible(bool on, int penWidth) {
    if (!hasCurrent())
        return;
    TArrowLines & a = currentArrow();
    if (on && !a.visible) {
        a.SetHeadWidth(penWidth + 4);
        a.SetHeadHeight(penWidth + 4);
    }
    else if (!on) {
        a.SetHeadWidth(0);
        a.SetHeadHeight(0);
    }
    a.visible = on;
}

int ArrowListEditor::removeArrow(int selected) {
    if (selected >= 0 && selected < static_cast<int>(m_arrows.size()))
        m_arrows.erase(m_arrows.begin() + selected);
    m_current = -1;
    return static_cast<int>(m_arrows.size()) - 1;
}

void ArrowListEditor::removeAll() {
    m_arrows.clear();
    m_current = -1;
}

void ArrowListEditor::updateSample(int i, int width, int height) {
    if (i >= 0 && i < static_cast<int>(m_arrows.size()))
        m_sample.CopyStyle(m_arrows[static_cast<std::size_t>(i)]);
    m_sample.SetStart({ 5, height / 2 });
    m_sample.SetEnd({ width - 5, height / 2 });
}

void ArrowListEditor::commit(std::vector<TArrowLines> & chartArrows, int chartWidth, int chartHeight) {
    if (chartWidth > 0 && chartHeight > 0)
        for (TArrowLines & a : m_arrows)
            if (a.relative)
                a.SetRelativePosition(chartHeight, chartWidth);
    chartArrows = m_arrows;
}

bool ArrowListEditor::clearArrows(std::vector<TArrowLines> & chartArrows) {
    const bool had = !chartArrows.empty();
    chartArrows.clear();
    return had;
}
