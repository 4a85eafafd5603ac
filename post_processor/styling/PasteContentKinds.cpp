/*
 * Translates between clipboard MIME types, the captions of a paste list and small kind numbers,
 * using two constant tables. A MIME type is looked up to a caption and the caption to its kind, so
 * the caption text is the key that joins the tables and must be spelled the same in both. Lookups
 * compare exactly, case included, and a miss gives an empty caption or kind 0, not an error.
 */
#include "post_processor/styling/PasteContentKinds.h"

#include <algorithm>
#include <cstddef>

namespace PasteContentKinds {

namespace {

struct LineKind {
    const char * line;
    int          kind;
};

const LineKind LINES[] = {
    { "Unformated Text", 1 },
    { "OEM Text", 1 },
    { "Rich Text Format", 2 },
    { "RichView Text Format", 3 },
    { "TIF Format", 4 },
    { "Bitmap", 4 },
    { "Unicode Text", 5 },
    { "Metafile", 6 },
    { "Enhanced Metafile", 6 },
    { "Microsoft Symbolic Link", 0 },
};

struct FormatLine {
    const char * mimeType;
    const char * line;
};

// The clipboard's formats as they are named on this platform.
const FormatLine FORMATS[] = {
    { "text/plain", "Unformated Text" },
    { "text/plain;charset=utf-8", "Unicode Text" },
    { "text/rtf", "Rich Text Format" },
    { "application/rtf", "Rich Text Format" },
    { "text/html", "RichView Text Format" },
    { "image/png", "Bitmap" },
    { "application/x-qt-image", "Bitmap" },
    { "image/bmp", "Bitmap" },
    { "image/tiff", "TIF Format" },
    { "image/x-wmf", "Metafile" },
    { "image/x-emf", "Enhanced Metafile" },
};

} // namespace

int KindOfLine(const std::string & line) {
    for (const LineKind & l : LINES)
        if (line == l.line)
            return l.kind;
    return 0;
}

std::string LineOfFormat(const std::string & mimeType) {
    for (const FormatLine & f : FORMATS)
        if (mimeType == f.mimeType)
            return f.line;
    return std::string();
}

std::vector<std::string> KnownFormats() {
    std::vector<std::string> types;
    for (const FormatLine & f : FORMATS)
        types.push_back(f.mimeType);
    return types;
}

bool EditorPastes(int kind) {
    return kind >= 1 && kind <= 6;
}

// Goes through the caption of each format, so kind 4 gives the PNG, Qt image, BMP and TIFF types
// in that order. Kind 0 gives an empty list.
std::vector<std::string> MimeTypesOfKind(int kind) {
    std::vector<std::string> types;
    for (const FormatLine & f : FORMATS)
        if (KindOfLine(f.line) == kind)
            types.push_back(f.mimeType);
    return types;
}

std::vector<std::string> LinesOfFormats(const std::vector<std::string> & mimeTypes) {
    std::vector<std::string> lines;
    for (const std::string & type : mimeTypes) {
        // Several formats can share one caption: text/rtf followed by application/rtf gives a
        // single "Rich Text Format", at the place of the first.
        const std::string line = LineOfFormat(type);
        if (!line.empty() && EditorPastes(KindOfLine(line)) &&
            std::find(lines.begin(), lines.end(), line) == lines.end())
            lines.push_back(line);
    }
    return lines;
}

} // namespace PasteContentKinds
