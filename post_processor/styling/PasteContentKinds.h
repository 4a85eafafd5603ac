#ifndef POST_PROCESSOR_STYLING_PASTECONTENTKINDS_H
#define POST_PROCESSOR_STYLING_PASTECONTENTKINDS_H

#include <string>
#include <vector>

/*! The lines of the "Paste Contents" list and the kind of paste each
    stands for: 0 nothing, 1 text, 2 formatted text (RTF), 3 the editor's
    own document (on this platform the HTML that its copy puts on the
    clipboard), 4 bitmap, 5 Unicode text, 6 metafile. */
namespace PasteContentKinds {

/*! "Unformated Text" and "OEM Text" 1, "Rich Text Format" 2, "RichView
    Text Format" 3, "TIF Format" and "Bitmap" 4, "Unicode Text" 5,
    "Metafile" and "Enhanced Metafile" 6; "Microsoft Symbolic Link" and
    any other line 0. */
int KindOfLine(const std::string & line);

/*! The line for a clipboard format given by its MIME type; empty for a
    format that is not listed. */
std::string LineOfFormat(const std::string & mimeType);

/*! The MIME types that LineOfFormat() knows, in its order. */
std::vector<std::string> KnownFormats();

/*! True for the kinds the text editor pastes (1 to 6). */
bool EditorPastes(int kind);

/*! The MIME types whose lines stand for \a kind, in LineOfFormat()'s order. */
std::vector<std::string> MimeTypesOfKind(int kind);

/*! The lines for the clipboard's formats in their order, each once, only
    those whose kind the editor pastes. */
std::vector<std::string> LinesOfFormats(const std::vector<std::string> & mimeTypes);

} // namespace PasteContentKinds

#endif // POST_PROCESSOR_STYLING_PASTECONTENTKINDS_H
