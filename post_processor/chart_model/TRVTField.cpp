/*
 * A text object on a chart: a frame, a position and a document kept as raw bytes. LoadInto() turns
 * the bytes into a document, Render() draws that into the picture, and Paint() puts frame and text
 * on the canvas. Position and size feed m_bounds, which must be recomputed after either changes.
 * ReadFromStream() accepts older record versions, while WriteToStream() writes only
 * RECORD_VERSION.
 */
#include "post_processor/chart_model/TRVTField.h"

#include <QPainter>

#include "base/Encoding.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/RichDocument.h"
#include "platform/gui/RvfTextReader.h"
#include "post_processor/chart_model/GuiTools.h"
#include "post_processor/chart_model/FieldReader.h"
#include "post_processor/data/BinaryBuffer.h"

using namespace binary_buffer;

namespace {

/// The largest position or size of a text object, in pixels, far beyond any
/// chart: a record with more is damaged (its frame could not be computed).
const std::int32_t MaxExtent = 1 << 24;

// Within this limit left + width + 1 is at most 33554433, so the sums in recomputeBounds() cannot
// overflow a 32-bit int.
bool withinExtent(std::int32_t v) {
    return v >= -MaxExtent && v <= MaxExtent;
}

} // namespace

// The top left corner, not the middle of the text, goes to the chart's centre: a width of 400
// gives left 200 and fraction 0.5. A side of 0 leaves its fraction alone to avoid dividing by it.
TRVTField::TRVTField(const PLATFORM::ChartModel * chart) :
    m_chart(chart)
{
    if (chart != nullptr) {
        m_top = chart->height / 2;
        m_left = chart->width / 2;
        if (chart->height != 0)
            m_relativeTop = static_cast<double>(m_top) / chart->height;
        if (chart->width != 0)
            m_relativeLeft = static_cast<double>(m_left) / chart->width;
    }
}

void TRVTField::recomputeBounds() {
    // The frame lies one pixel outside the text on each side: left 10 and width 100 give 9 to 111.
    m_bounds = { m_left - 1, m_top - 1, m_left + m_width + 1, m_top + m_height + 1 };
}

void TRVTField::SetPosition(int left, int top) {
    m_left = left;
    m_top = top;
    recomputeBounds();
}

void TRVTField::SetSize(int width, int height) {
    m_width = width;
    m_height = height;
    recomputeBounds();
}

void TRVTField::UpdateBounds(int width, int height) {
    // The size is taken only when both values are positive; otherwise the old size stays as a
    // whole.
    if (width > 0 && height > 0) {
        m_width = width;
        m_height = height;
    }
    recomputeBounds();
}

// SetPosition() does not touch the fractions, so they follow a move only through this call. Both
// chart sides must be non-zero.
void TRVTField::UpdateRelativePosition(int chartWidth, int chartHeight) {
    m_relativeTop = static_cast<double>(m_top) / chartHeight;
    m_relativeLeft = static_cast<double>(m_left) / chartWidth;
}

bool TRVTField::Contains(int x, int y) const {
    return pointInRect(x, y, m_bounds);
}

bool TRVTField::LoadInto(PLATFORM::RichDocument & document) const {
    if (document.fromBytes(m_documentBytes))
        return true;
    // a document of the former text engine: its plain text, as far as it reads
    const PLATFORM::RvfTextReader::Result read = PLATFORM::RvfTextReader::Read(m_documentBytes);
    // Runs even when nothing could be read, so the document's text is replaced in that case too.
    document.setPlainText(ZBL::WstringToUTF8(read.text()));
    return read.outcome != PLATFORM::RvfTextReader::Outcome::NotRvf;
}

TRVTField::DocumentForm TRVTField::FormOfDocument() const {
    if (m_documentBytes.empty())
        return DocumentForm::Empty;
    if (PLATFORM::RichDocument::IsStoredForm(m_documentBytes))
        return DocumentForm::Own;
    const PLATFORM::RvfTextReader::Result read = PLATFORM::RvfTextReader::Read(m_documentBytes);
    if (read.outcome == PLATFORM::RvfTextReader::Outcome::Complete)
        return DocumentForm::FormerTextRead;
    // A partial read without any text counts as unreadable here, although LoadInto() returns true
    // for it.
    if (read.outcome == PLATFORM::RvfTextReader::Outcome::Partial && !read.text().empty())
        return DocumentForm::FormerTextPartlyRead;
    return DocumentForm::Unreadable;
}

void TRVTField::StoreFrom(const PLATFORM::RichDocument & document) {
    m_documentBytes = document.toBytes();
}

void TRVTField::Render() {
    PLATFORM::RichDocument document;
    LoadInto(document);
    // The layout width is at least 1, but SetSize() gets the real width, so a width of 0 ends in a
    // null picture and the return below. The picture's height follows the text, not m_height.
    const QImage text = document.render(m_width > 0 ? m_width : 1, true);
    m_picture.SetSize(m_width, text.height());
    if (m_picture.picture().isNull())
        return;
    // The fill replaces all pixels, so it has to come before the text is drawn.
    m_picture.picture().fill(PLATFORM::toQColor(m_backgroundColor));
    QPainter painter(&m_picture.picture());
    painter.drawImage(0, 0, text);
}

void TRVTField::DrawAt(PLATFORM::DrawingSurface & canvas, int x, int y) const {
    if (!m_picture.picture().isNull())
        canvas.drawImage(x, y, m_picture.picture());
}

void TRVTField::Paint(PLATFORM::DrawingSurface & canvas) {
    canvas.brush.color = m_backgroundColor;
    canvas.brush.style = PLATFORM::bsSolid;
    if (frameVisible) {
        canvas.pen.style = frameStyle;
        canvas.pen.color = frameColor;
        canvas.pen.width = frameWidth;
    }
    else {
        // A clear pen drops the outline only; the rectangle below still fills the background.
        canvas.pen.style = PLATFORM::psClear;
    }
    canvas.pen.mode = PLATFORM::pmCopy;
    // Drawn before the text, which the solid fill would otherwise cover.
    canvas.rectangle(m_bounds);
    Render();
    DrawOnChart(canvas);
}

// The field order must match ReadFromStream(). The fields before the document take 59 bytes
// including its length, so a document of 100 bytes makes a record of 159.
int TRVTField::WriteToStream(std::ostream & stream) const {
    const std::streampos before = stream.tellp();
    writeInt32(stream, RECORD_VERSION);
    writeByte(stream, frameVisible);
    writeByte(stream, reservedFlag1);
    writeByte(stream, reservedFlag2);
    writeInt32(stream, frameWidth);
    writeInt32(stream, static_cast<std::int32_t>(m_backgroundColor));
    writeInt32(stream, static_cast<std::int32_t>(frameColor));
    writeByte(stream, static_cast<unsigned char>(frameStyle));
    writeInt32(stream, m_left);
    writeInt32(stream, m_top);
    writeInt32(stream, m_width);
    writeInt32(stream, m_height);
    writeByte(stream, relativePosition);
    writeDouble(stream, m_relativeTop);
    writeDouble(stream, m_relativeLeft);
    writeByte(stream, optimalHeight);
    writeByte(stream, optimalWidth);
    // Adds no bytes, but marks the place where ReadFromStream() looks for a metafile.
    m_picture.SaveToStream(stream);
    writeInt32(stream, static_cast<std::int32_t>(m_documentBytes.size()));
    stream.write(m_documentBytes.data(), static_cast<std::streamsize>(m_documentBytes.size()));
    if (!stream)
        return -1;
    return static_cast<int>(stream.tellp() - before);
}

int TRVTField::ReadFromStream(std::istream & stream, int chartFileVersion) {
    FieldReader r(stream);
    int version = 1;
    if (chartFileVersion >= VERSIONED_RECORDS) {
        r.int32(version);
        if (r.failed() || version < 0 || version > RECORD_VERSION)
            return -1;
    }
    // All fields go into a copy that replaces the object only at the end, so a return of -1 leaves
    // the object as it was. Fields that an older version lacks keep the object's current values,
    // apart from those set explicitly below.
    TRVTField read(*this);
    r.flag(read.frameVisible);
    r.flag(read.reservedFlag1);
    r.flag(read.reservedFlag2);
    r.int32(read.frameWidth);
    r.color(read.m_backgroundColor);
    if (version >= 3)
        r.color(read.frameColor);
    r.byte(read.frameStyle);
    r.int32(read.m_left);
    r.int32(read.m_top);
    r.int32(read.m_width);
    r.int32(read.m_height);
    if (version >= 2) {
        r.flag(read.relativePosition);
        r.real(read.m_relativeTop);
        r.real(read.m_relativeLeft);
    }
    else {
        read.relativePosition = false;
        // Older records hold pixels only, so the fractions are derived from the current chart;
        // without a usable chart size they keep their values.
        if (m_chart != nullptr && m_chart->height != 0 && m_chart->width != 0) {
            read.m_relativeTop = static_cast<double>(read.m_top) / m_chart->height;
            read.m_relativeLeft = static_cast<double>(read.m_left) / m_chart->width;
        }
    }
    if (version >= 5) {
        r.flag(read.optimalHeight);
        r.flag(read.optimalWidth);
    }
    if (r.failed())
        return -1;
    if (!withinExtent(read.m_left) || !withinExtent(read.m_top) || !withinExtent(read.m_width) ||
        !withinExtent(read.m_height))
        return -1;
    if (version >= 4)
        r.count(read.m_picture.LoadFromStream(stream));
    if (version >= 6) {
        int length = 0;
        r.int32(length);
        // The length is checked before the string is sized with it, so a damaged value cannot
        // cause a huge allocation.
        if (r.failed() || length < 0 || !countFits(stream, length, 1) ||
            static_cast<std::size_t>(length) > PLATFORM::RichDocument::MAX_BYTES)
            return -1;
        std::string bytes(static_cast<std::size_t>(length), '\0');
        if (length > 0 && !stream.read(&bytes[0], length))
            return -1;
        r.count(length);
        read.m_documentBytes.swap(bytes);
    }
    else {
        // The document follows in the former text engine's own form, which
        // delimits itself; the record holds nothing after it. It is kept as
        // it is: LoadInto() reads what it can of it.
        const std::int64_t left = bytesLeft(stream);
        // The negative case must be tested before the cast, which would turn it into a huge
        // unsigned number.
        if (left < 0 || static_cast<std::uint64_t>(left) > PLATFORM::RichDocument::MAX_BYTES)
            return -1;
        std::string bytes(static_cast<std::size_t>(left), '\0');
        if (left > 0 && !stream.read(&bytes[0], static_cast<std::streamsize>(left)))
            return -1;
        r.count(static_cast<int>(left));
        read.m_documentBytes.swap(bytes);
    }
    // The bounds are not part of the record and have to be derived from the position and size just
    // read.
    read.recomputeBounds();
    *this = read;
    return r.bytes();
}
