#ifndef POST_PROCESSOR_CHART_MODEL_TRVTFIELD_H
#define POST_PROCESSOR_CHART_MODEL_TRVTFIELD_H

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "platform/gui/DrawingSurface.h"
#include "post_processor/chart_model/TMetaFileWrapper.h"

namespace PLATFORM {
class ChartModel;
class RichDocument;
}

/*! A formatted text placed on a chart: the document (the bytes of a
    PLATFORM::RichDocument), its position and size in chart pixels, frame,
    background and the relative placement that follows chart resizes.

    Record (little-endian): int32 version 6; frameVisible, reservedFlag1,
    reservedFlag2 (bytes); frameWidth, backgroundColor, frameColor (int32);
    frameStyle (byte); left, top, width, height (int32); relativePosition
    (byte); relativeTop, relativeLeft (doubles); optimalHeight, optimalWidth
    (bytes); the picture (never written); int32 L and the L document bytes.
    The containers frame each record with its byte size. */
class TRVTField {
public:
    /*! Chart files from this version on give their text records a version. */
    static const int VERSIONED_RECORDS = 0x0230;
    /*! The record version written. */
    static const int RECORD_VERSION = 6;

    /*! Placed at the middle of \a chart (at 0, 0 without one). */
    explicit TRVTField(const PLATFORM::ChartModel * chart = nullptr);
    TRVTField(const TRVTField & other) = default;
    TRVTField & operator=(const TRVTField & other) = default;
    virtual ~TRVTField() = default;

    void SetPosition(int left, int top);
    void SetSize(int width, int height);
    /*! Takes the size only when both values are above 0; recomputes the
        bounds in any case. */
    void UpdateBounds(int width, int height);
    void UpdateRelativePosition(int chartWidth, int chartHeight);
    /*! True when the point lies in the bounds, borders included. */
    bool Contains(int x, int y) const;

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    double RelativeLeft() const { return m_relativeLeft; }
    double RelativeTop() const { return m_relativeTop; }
    const PLATFORM::SurfaceRect & Bounds() const { return m_bounds; }
    PLATFORM::TColor BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(PLATFORM::TColor color) { m_backgroundColor = color; }
    const PLATFORM::ChartModel * Chart() const { return m_chart; }

    /*! Loads the document into \a document; false when the bytes are no
        document (the document is then empty). A document of the former
        text engine (RVF, from older chart files) gives its plain text as
        far as it can be read (PLATFORM::RvfTextReader). */
    bool LoadInto(PLATFORM::RichDocument & document) const;

    /*! What LoadInto() makes of the held document. */
    enum class DocumentForm {
        Empty,                  ///< no document bytes
        Own,                    ///< a document of this program
        FormerTextRead,         ///< of the former text engine: its whole text, without formatting
        FormerTextPartlyRead,   ///< of the former text engine: part of its text (objects or damage left out)
        Unreadable,             ///< nothing could be read: the text object shows no text
    };
    DocumentForm FormOfDocument() const;
    /*! The document's bytes replace the held ones. */
    void StoreFrom(const PLATFORM::RichDocument & document);
    const std::string & documentBytes() const { return m_documentBytes; }

    /*! Lays the document out at the width on the background colour and
        keeps the result as the picture. */
    void Render();
    /*! Draws the picture at (left, top), or at (x, y). */
    void DrawOnChart(PLATFORM::DrawingSurface & canvas) const { DrawAt(canvas, m_left, m_top); }
    void DrawAt(PLATFORM::DrawingSurface & canvas, int x, int y) const;
    /*! What the chart window draws after the chart: the rectangle of the
        bounds in the background colour (framed when frameVisible), then the
        rendered document. */
    void Paint(PLATFORM::DrawingSurface & canvas);
    const TMetaFileWrapper & Picture() const { return m_picture; }

    /*! Writes the record; returns the bytes written. */
    int WriteToStream(std::ostream & stream) const;
    /*! Reads one record (the stream holds exactly one); returns the bytes
        read, or -1 for a record that is truncated, of a newer version or
        holds a document length beyond the bytes left. Records before
        version 6 end with their document in the former text engine's form:
        the rest of the record is kept as the document bytes. */
    int ReadFromStream(std::istream & stream, int chartFileVersion);

    int                 listIndex = -1;     ///< row in the text object list while it runs; not stored
    int                 frameWidth = 1;
    PLATFORM::TColor    frameColor = 0;
    int                 frameStyle = 0;     ///< PLATFORM::PenStyle
    bool                frameVisible = false;
    bool                reservedFlag1 = false;
    bool                reservedFlag2 = false;
    bool                relativePosition = false;
    bool                optimalHeight = true;
    bool                optimalWidth = false;

private:
    void recomputeBounds();

    TMetaFileWrapper                m_picture;
    std::string                     m_documentBytes;
    const PLATFORM::ChartModel *    m_chart = nullptr;
    int                             m_top = 0;
    int                             m_left = 0;
    int                             m_width = 0;
    int                             m_height = 0;
    double                          m_relativeTop = 0.0;
    double                          m_relativeLeft = 0.0;
    PLATFORM::SurfaceRect           m_bounds;
    PLATFORM::TColor                m_backgroundColor = 0xFFFFFF;
};

#endif // POST_PROCESSOR_CHART_MODEL_TRVTFIELD_H
