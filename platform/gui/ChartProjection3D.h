#ifndef PLATFORM_GUI_CHARTPROJECTION3D_H
#define PLATFORM_GUI_CHARTPROJECTION3D_H

#include <QPointF>
#include <QRectF>

namespace PLATFORM {

struct ChartView3DOptions;

/*! A point of the chart's box in box coordinates: u along the horizontal
    axis (0 left, 1 right), v along the vertical axis (0 bottom, 1 top) and
    w along the depth (0 front, 1 back). */
struct BoxPoint {
    double u = 0.0;
    double v = 0.0;
    double w = 0.0;
};

/*! The faces of the chart's box that are drawn as walls. */
enum class BoxFace { Left, Right, Bottom, Back };

/*! Projects the chart's box onto the screen as a chart's 3D view asks:
    orthogonal views shift the depth obliquely by the orthogonal angle;
    other views turn the box by the rotation (about the vertical) and the
    elevation (about the horizontal), seen with a perspective that grows
    with the perspective percent. The tilt turns the picture on the screen,
    the zoom scales it and the offsets move it. The box is as wide and high
    as the area given and as deep as the 3D percent of the smaller of both;
    the projection fits it into the area (less the room asked for labels).
    A depth factor makes the box that many times as deep (the depth axis of
    a surface stretched or shrunk). */
class ChartProjection3D {
public:
    ChartProjection3D() = default;
    /*! The projection of a box fitted into \a area, with \a room pixels
        kept free on each side (left, top, right, bottom) for labels and the
        depth \a depthFactor times that of the 3D percent. */
    ChartProjection3D(const ChartView3DOptions & options, const QRectF & area,
                      double roomLeft = 0, double roomTop = 0, double roomRight = 0, double roomBottom = 0,
                      double depthFactor = 1.0);

    bool valid() const { return m_valid; }
    /*! The screen position of a point of the box. */
    QPointF map(const BoxPoint & p) const;
    QPointF map(double u, double v, double w) const { return map(BoxPoint{ u, v, w }); }
    /*! How far a point lies from the viewer along the line of sight (larger:
        farther); things are drawn from the farthest on. */
    double depth(const BoxPoint & p) const;
    /*! True when the face is seen from inside the box (so it lies behind
        what the box holds and is drawn as a wall). */
    bool seesInside(BoxFace face) const;
    /*! The four corners of a face on the screen. */
    void faceCorners(BoxFace face, QPointF corners[4]) const;
    /*! The box's extent in world pixels. */
    double boxWidth() const { return m_width; }
    double boxHeight() const { return m_height; }
    double boxDepth() const { return m_depth; }

private:
    struct Vec { double x, y, z; };
    /*! World (centred box pixels) to camera coordinates. */
    Vec camera(const BoxPoint & p) const;
    /*! Camera coordinates to screen before fitting. */
    QPointF raw(const Vec & c) const;

    bool    m_valid = false;
    bool    m_orthogonal = true;
    double  m_width = 0, m_height = 0, m_depth = 0;
    double  m_obliqueX = 0, m_obliqueY = 0;     ///< screen shift per pixel of depth (orthogonal)
    double  m_cosYaw = 1, m_sinYaw = 0, m_cosPitch = 1, m_sinPitch = 0;
    double  m_distance = 0;                     ///< of the eye from the box centre; 0: no perspective
    double  m_cosTilt = 1, m_sinTilt = 0;
    double  m_scale = 1, m_centreX = 0, m_centreY = 0, m_rawCentreX = 0, m_rawCentreY = 0;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_CHARTPROJECTION3D_H
