#ifndef MODEL_MATERIALDESCRIPTION_H
#define MODEL_MATERIALDESCRIPTION_H

#include <iosfwd>
#include <string>

#include "base/Color.h"
#include "base/Path.h"

#include "materials/Material.h"

class TiXmlElement;

namespace MORVENA {

class PathPlaceholders;

/*! One entry of the project's material list: a complete material together
    with what the project adds to it: the name under which the project shows
    and assigns it, its display colour, where its data lives and whether an
    assignment uses it.

    A material is either embedded (its whole data is stored in the project
    file) or a file reference (the project stores the path of a material file,
    usually behind a placeholder such as "$(MATERIALS_DIR)", and the data is
    loaded from that file).

    Block form in the "[MATERIALS]" section, for a file reference:

          [MATERIAL]
            EXTERNAL                 = $(MATERIALS_DIR)/Brick_12.m6

            [IDENTIFICATION]
              NAME                     = Brick
              COLOUR                   = #ffff0000
              UNIQUE_ID                = 12

    and for an embedded material the header followed by the material's own
    sections ("[IDENTIFICATION]", "[STORAGE_BASE_PARAMETERS]", ...).

    The project file's readers cut every line at its first ';' and trim it,
    so display names and file paths that could not be read back (a ';' or a
    line break anywhere, blanks at either end of a name) are refused where
    they are set and when the entry is written.

    A value type: entries are copied and assigned as wholes. Assigning an
    MM::Material replaces only the material part.
*/
class MaterialDescription : public MM::Material {
public:
    /*! Storage states (external()). */
    enum storage_t {
        EMBEDDED  = 0,  ///< the material's data is stored in the project file
        REFERENCE = 1,  ///< the project refers to a material file
        NOT_SET   = 2   ///< not yet read or set
    };

    /*! Empty name and path, colour (0,0,0,0), not used, storage NOT_SET. */
    MaterialDescription();

    /*! Replaces the material part only; name, colour, file path, used flag
        and storage state stay. */
    MaterialDescription & operator=(const MM::Material & material);

    // --- accessors ---

    MM::Material & material() { return *this; }
    const MM::Material & constMaterial() const { return *this; }

    const std::string & name() const { return m_name; }
    /*! Sets the display name. Throws ZBL::Exception for a name that the
        project file cannot hold (see isStorableName()). */
    void setName(const std::string & name);

    const ZBL::Color & color() const { return m_color; }
    void setColor(const ZBL::Color & color) { m_color = color; }

    /*! The referenced material file as stored (it may hold a placeholder);
        empty for an embedded material. */
    const ZBL::Path & filePath() const { return m_referencedFile; }
    /*! A non-empty path makes the entry a reference to that file; an empty
        path makes it embedded (makeEmbedded()). Throws ZBL::Exception for a
        path that holds ';' or a line break. */
    void setFilePath(const ZBL::Path & path);

    bool used() const { return m_used; }
    void setUsed(bool used) { m_used = used; }

    /*! Storage state, a storage_t value. */
    int external() const { return m_external; }

    // --- operations ---

    /*! Makes the entry an embedded material: the path is emptied, the
        material's own name is set from the display name when it is empty,
        and the material's colour becomes the display colour. */
    void makeEmbedded();

    /*! Empties name and path, clears the material part and resets the
        display colour; used flag and storage state stay. */
    void clear();

    /*! For a file reference whose path holds no placeholder: rewrites the
        path behind "$(MATERIALS_DIR)" or "$(USER_MATERIALS_DIR)" when the
        file lies directly in that directory, else behind "$(PROJECT_DIR)"
        when it lies one to three components away from the project folder.
        Otherwise nothing changes. */
    void updatePathPlaceholder(const PathPlaceholders & placeholders);

    /*! Writes the entry's "[MATERIAL]" block. Throws ZBL::Exception when the
        block could not be read back (a name or path with ';' or a line break,
        a file reference without name, an embedded material with a ';' inside
        a line of its data, whose message names the line) and when the
        material cannot be written; nothing is written then. */
    void write(std::ostream & out);

    /*! Writes the material part as a text material file at \a path (its
        placeholders resolved; the file gets the extension "m6") and makes the
        entry a reference to it: the stored path is \a path with the extension
        "m6". An empty display name is taken from the material's name, a
        display colour (0,0,0,0) from the material's colour. Throws
        ZBL::Exception; the entry is unchanged then. */
    void writeMaterialFile(const ZBL::Path & path, const PathPlaceholders & placeholders);

    /*! Reads one "[MATERIAL]" block, its header line included, with comments
        and empty lines already removed. Returns false for a file reference
        without name. Throws ZBL::Exception for a bad colour line or an
        embedded material that cannot be read. */
    bool readFromSection(const std::string & data);

    /*! Reads the referenced material file (path resolved with
        \a placeholders) into the material part and takes the display name
        (in language \a languageId, else the language-neutral text) and the
        colour from it. Returns false, changing nothing, when the file does
        not exist. Throws the errors of resolving and of the material reader. */
    bool readMaterialFile(const ZBL::Path::PlaceholderMap & placeholders, const std::string & languageId);

    /*! Appends <MaterialReference name="...">path</MaterialReference> to
        \a parent; returns false and appends nothing without a file path. */
    bool writeXML(TiXmlElement * parent) const;

    /*! True when \a name can be stored as a display name: no ';', no line
        break, and no blank or tab at either end. The empty name is storable
        (embedded materials may have none). */
    static bool isStorableName(const std::string & name);

    /*! True when \a path can be stored: no ';' and no line break. */
    static bool isStorablePath(const ZBL::Path & path);

private:
    /*! The list restores stored names and paths after loading files. */
    friend class MorMaterials;

    std::string     m_name;             ///< Display name; assignments refer to it.
    ZBL::Color      m_color;            ///< Display colour.
    ZBL::Path       m_referencedFile;   ///< Referenced material file as stored; empty when embedded.
    bool            m_used;             ///< Set when an assignment refers to the material.
    int             m_external;         ///< A storage_t value.
};

/*! True when \a text contains "DE:", "EN:" or "|": an encoded multi-language
    text. */
bool isMultiLanguageText(const std::string & text);

/*! The English text of an encoded multi-language text (the whole text when
    it has none); any other text unchanged. */
std::string englishText(const std::string & text);

/*! Name functions of the marking of used definitions (model/MarkUsed.h). */
inline const std::string & usedMarkName(const MaterialDescription & m) { return m.name(); }
inline void setUsedMark(MaterialDescription & m) { m.setUsed(true); }

} // namespace MORVENA

#endif // MODEL_MATERIALDESCRIPTION_H
