#include "platform/gui/ChartProjection3D.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/ChartModel.h"

namespace PLATFORM {

namespace {

const double Pi = 3.14159265358979323846;

/*! Degrees as kept (0 to 360, 345 for -15) to a signed angle in radians. */
double signedRadians(int degrees) {
    int d = degrees % 360;
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    return d * Pi / 180.0;
}

/*! The corners of a face, counter-clockwise as seen from inside the box. */
void cornersOf(BoxFace face, BoxPoint c[4]) {
    switch (face) {
        case BoxFace::Back:
            c[0] = { 0, 0, 1 }; c[1] = { 1, 0, 1 }; c[2] = { 1, 1, 1 }; c[3] = { 0, 1, 1 };
            break;
        case BoxFace::Left:
            c[0] = { 0, 0, 0 }; c[1] = { 0, 0, 1 }; c[2] = { 0, 1, 1 }; c[3] = { 0, 1, 0 };
            break;
        case BoxFace::Right:
            c[0] = { 1, 0, 1 }; c[1] = { 1, 0, 0 }; c[2] = { 1, 1, 0 }; c[3] = { 1, 1, 1 };
            break;
        case BoxFace::Bottom:
            c[0] = { 0, 0, 0 }; c[1] = { 1, 0, 0 }; c[2] = { 1, 0, 1 }; c[3] = { 0, 0, 1 };
            break;
    }
}

} // namespace

ChartProjection3D::ChartProjection3D(const ChartView3DOptions & o, const QRectF & area, double roomLeft,
                                     double roomTop, double roomRight, double roomBottom, double depthFactor) {
    const QRectF inner = area.adjusted(roomLeft, roomTop, -roomRight, -roomBottom);
    if (!(inner.width() > 2 && inner.height() > 2))
        return;
    m_orthogonal = o.orthogonal;
    m_width = inner.width();
    m_height = inner.height();
    m_depth = std::clamp(o.chart3DPercent, 1, 100) / 100.0 * std::min(m_width, m_height)
            * (std::isfinite(depthFactor) ? std::clamp(depthFactor, 0.05, 20.0) : 1.0);
    const double ortho = std::clamp(o.orthoAngle, 0, 90) * Pi / 180.0;
    m_obliqueX = std::cos(ortho);
    m_obliqueY = std::sin(ortho);
    // Seen from above and from the right for the usual 345 degrees.
    const double yaw = -signedRadians(o.rotation);
    const double pitch = -signedRadians(o.elevation);
    m_cosYaw = std::cos(yaw);
    m_sinYaw = std::sin(yaw);
    m_cosPitch = std::cos(pitch);
    m_sinPitch = std::sin(pitch);
    const double diagonal = std::sqrt(m_width * m_width + m_height * m_height + m_depth * m_depth);
    const int perspective = std::clamp(o.perspective, 0, 100);
    m_distance = m_orthogonal || perspective == 0 ? 0.0 : diagonal * 50.0 / perspective + diagonal / 2;
    const double tilt = signedRadians(o.tilt);
    m_cosTilt = std::cos(tilt);
    m_sinTilt = std::sin(tilt);

    // Fit: the smallest rectangle around the eight corners into the inner area.
    m_scale = 1;
    m_centreX = m_centreY = m_rawCentreX = m_rawCentreY = 0;
    double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
    for (int k = 0; k < 8; ++k) {
        const QPointF p = raw(camera({ double(k & 1), double((k >> 1) & 1), double((k >> 2) & 1) }));
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    if (!(right > left && bottom > top))
        return;
    m_scale = std::min(inner.width() / (right - left), inner.height() / (bottom - top)) * std::max(1, o.zoom) / 100.0;
    m_rawCentreX = (left + right) / 2;
    m_rawCentreY = (top + bottom) / 2;
    m_centreX = inner.center().x() + o.horizOffset;
    m_centreY = inner.center().y() + o.vertOffset;
    m_valid = true;
}

ChartProjection3D::Vec ChartProjection3D::camera(const BoxPoint & p) const {
    // World: centred on the box, x right, y up, z away from the viewer.
    const double x = (p.u - 0.5) * m_width;
    const double y = (p.v - 0.5) * m_height;
    const double z = (p.w - 0.5) * m_depth;
    if (m_orthogonal)
        return { x, y, z };
    // Turn about the vertical, then about the horizontal.
    const double x1 = m_cosYaw * x + m_sinYaw * z;
    const double z1 = -m_sinYaw * x + m_cosYaw * z;
    const double y2 = m_cosPitch * y + m_sinPitch * z1;
    const double z2 = -m_sinPitch * y + m_cosPitch * z1;
    return { x1, y2, z2 };
}

QPointF ChartProjection3D::raw(const Vec & c) const {
    double x = c.x, y = c.y;
    if (m_orthogonal) {
        // the depth runs up and to the right at the orthogonal angle
        x += c.z * m_obliqueX;
        y += c.z * m_obliqueY;
    }
    else if (m_distance > 0) {
        const double f = m_distance / std::max(m_distance + c.z, m_distance * 0.05);
        x *= f;
        y *= f;
    }
    // screen y grows downward; then the tilt
    const double sx = x, sy = -y;
    return QPointF(m_cosTilt * sx - m_sinTilt * sy, m_sinTilt * sx + m_cosTilt * sy);
}

QPointF ChartProjection3D::map(const BoxPoint & p) const {
    const QPointF r = raw(camera(p));
    return QPointF(m_centreX + (r.x() - m_rawCentreX) * m_scale, m_centreY + (r.y() - m_rawCentreY) * m_scale);
}

double ChartProjection3D::depth(const BoxPoint & p) const {
    const Vec c = camera(p);
    if (m_orthogonal) {
        // along the oblique line of sight (-cos, -sin, 1) of the projection
        return c.z - c.x * m_obliqueX - c.y * m_obliqueY;
    }
    if (m_distance > 0) {
        const double dx = c.x, dy = c.y, dz = c.z + m_distance;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    return c.z;
}

bool ChartProjection3D::seesInside(BoxFace face) const {
    if (!m_valid)
        return false;
    // The face is seen from inside when its inner side turns toward the eye:
    // its projected corners keep the turn they have seen from inside.
    QPointF c[4];
    faceCorners(face, c);
    double area = 0;
    for (int k = 0; k < 4; ++k)
        area += c[k].x() * c[(k + 1) % 4].y() - c[(k + 1) % 4].x() * c[k].y();
    // Screen y grows downward: counter-clockwise from inside gives a
    // negative sum here (the back wall of a view from straight ahead).
    return area < -1e-6 * m_scale * m_scale * m_width * m_height;
}

void ChartProjection3D::faceCorners(BoxFace face, QPointF corners[4]) const {
    BoxPoint c[4];
    cornersOf(face, c);
    for (int k = 0; k < 4; ++k)
        corners[k] = map(c[k]);
}

} // namespace PLATFORM
