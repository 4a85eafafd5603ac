/*
 * Draws the construction grid, one rectangle per cell, filled with the colour of its material. The
 * commands change the aspect-ratio flag and call updateView(), which only requests a repaint; the
 * work is done in paintEvent(). That reads the step sizes and assignments from the current project
 * each time, so no grid data is kept between paints.
 */
#include "gui/TMorConstructionForm.h"

#include <algorithm>
#include <numeric>

#include <QPainter>

#include "base/Matrix.h"
#include "gui/MorGlobals.h"
#include "gui/MorLayoutManager.h"
#include "model/MorProject.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorConstructionForm * MorConstructionForm = nullptr;

TMorConstructionForm::TMorConstructionForm(QWidget * parent) :
    MorViewForm(parent, MorLayoutManager::CONSTRUCTION_FORM, "Construction", MorLayoutManager::designSize(420),
                MorLayoutManager::designSize(378))
{
    setAutoFillBackground(true);
}

void TMorConstructionForm::updateView() {
    QWidget::update();
}

void TMorConstructionForm::resetAspectRatio() {
    // A 3 by 2 grid turns the flag on; a 1 by 5 grid turns it off, so that its single column is
    // stretched across the view.
    m_aspectRatio = currentProject != nullptr && currentProject->disc.xSteps.size() != 1
                    && currentProject->disc.ySteps.size() != 1;
    updateView();
}

void TMorConstructionForm::toggleAspectRatioExecute() {
    m_aspectRatio = !m_aspectRatio;
    updateView();
}

void TMorConstructionForm::setupNewConstructionExecute() {
    // The grid set-up dialog belongs to the construction editor.
}

void TMorConstructionForm::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (currentProject == nullptr)
        return;
    const std::vector<double> xs = currentProject->disc.xStepsInMetres();
    const std::vector<double> ys = currentProject->disc.yStepsInMetres();
    if (xs.empty() || ys.empty())
        return;
    simple_matrix<MaterialDescription *> cells;
    cells.resize(static_cast<unsigned int>(xs.size()), static_cast<unsigned int>(ys.size()));
    // Cells that no assignment covers must stay null, as the drawing below paints those white.
    cells.fill(nullptr);
    const FillMaterialGrid fill(cells);
    for (const MorSelection & s : currentProject->assignments)
        fill(s);

    const int margin = 20;
    const double width = std::accumulate(xs.begin(), xs.end(), 0.0);
    const double height = std::accumulate(ys.begin(), ys.end(), 0.0);
    // Pixels per metre, with the margin taken off both sides: a view 440 wide and a grid of 2 m
    // give (440 - 40) / 2 = 200.
    double sx = (this->width() - 2 * margin) / width;
    double sy = (this->height() - 2 * margin) / height;
    // The smaller scale serves both directions so the whole grid still fits: 200 and 150 become
    // 150 each.
    if (m_aspectRatio)
        sx = sy = std::min(sx, sy);
    double x = margin;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        // Each column starts again at the top margin; x and y then advance by the scaled steps, so
        // neighbouring cells share their edges.
        double y = margin;
        for (std::size_t j = 0; j < ys.size(); ++j) {
            const QRectF r(x, y, xs[i] * sx, ys[j] * sy);
            const MaterialDescription * m = cells.at(static_cast<unsigned int>(i), static_cast<unsigned int>(j));
            painter.fillRect(r, m != nullptr ? PLATFORM::toQColor(PLATFORM::toTColor(m->color())) : QColor(Qt::white));
            painter.setPen(QColor(90, 90, 90));
            painter.drawRect(r);
            y += ys[j] * sy;
        }
        x += xs[i] * sx;
    }
}

} // namespace MORVENA
