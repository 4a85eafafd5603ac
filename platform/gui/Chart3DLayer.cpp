/*
 * Bridges the chart view and Chart3DPainter: a fresh painter per call works out box, projection
 * and middle plane, which are copied here so they outlive it.
 */
#include "platform/gui/Chart3DLayer.h"

#include "platform/gui/ChartView.h"
#include "platform/gui/QtConversions.h"

namespace PLATFORM {

Chart3DLayer::Chart3DLayer(ChartView & view) : QCPLayerable(&view, QLatin1String("grid")), m_view(view) {}

bool Chart3DLayer::active() const {
    const ChartModel * model = m_view.model();
    return model != nullptr && model->view3D.view3D;
}

void Chart3DLayer::applyDefaultAntialiasingHint(QCPPainter * painter) const {
    painter->setRenderHint(QPainter::Antialiasing, false);
}

void Chart3DLayer::update(QPainter & painter) {
    const ChartModel * model = m_view.model();
    if (model == nullptr)
        return;
    const QRect area = m_view.axisRect()->rect();
    // Constructing the painter already does the layout; nothing is drawn and m_hits stays as it
    // was.
    Chart3DPainter p(*model, painter, area);
    m_box = p.box();
    m_projection = p.projection();
    m_middle = p.middlePlane(area);
}

void Chart3DLayer::draw(QCPPainter * painter) {
    if (!active()) {
        // Drops the hits of an earlier 3D drawing, which would otherwise still answer the mouse in
        // a flat view.
        m_hits = Chart3DHits();
        return;
    }
    const ChartModel & model = *m_view.model();
    const QRect area = m_view.axisRect()->rect();
    Chart3DPainter p(model, *painter, area);
    m_box = p.box();
    m_projection = p.projection();
    m_middle = p.middlePlane(area);
    p.draw();
    // Must follow draw(), which fills the hits.
    m_hits = p.hits();
}

} // namespace PLATFORM
