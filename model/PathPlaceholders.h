#ifndef MODEL_PATHPLACEHOLDERS_H
#define MODEL_PATHPLACEHOLDERS_H

#include <iosfwd>
#include <map>
#include <string>

#include "base/Path.h"

namespace MORVENA {

/*! The table of the ten named directories that stored paths refer to by a
    placeholder component, "$(NAME)" (syntax 0) or "{NAME}" (syntax 1), for
    example "$(MATERIALS_DIR)/Brick_12.m6".

    It resolves such paths, writes paths back in placeholder form, and reads
    and writes the project file's "[DIRECTORIES]" section, filling in the
    default database and user directories. Copied by value with its owner.
*/
class PathPlaceholders {
public:
    /*! Index of a placeholder; the keywords of the "[DIRECTORIES]" section
        are the keyword list of "PathPlaceholders::data_directories_t". */
    enum data_directories_t {
        MATERIALS,          ///< Material database directory ("MATERIALS_DIR").
        USER_MATERIALS,     ///< User material database directory ("USER_MATERIALS_DIR").
        CLIMATE,            ///< Climate data directory ("CLIMATE_DIR").
        SALT,               ///< Salt data directory ("SALT_DIR").
        VOC,                ///< VOC data directory ("VOC_DIR").
        USER_CLIMATE,       ///< User climate data directory ("USER_CLIMATE_DIR").
        PROJECT,            ///< Directory of the current project ("PROJECT_DIR").
        INSTALL,            ///< Installation directory ("INSTALL_DIR").
        PROJECT_FILE,       ///< Path of the current project file ("PROJECT_FILE").
        EXAMPLES,           ///< Folder of the example projects ("EXAMPLES_DIR").
        NUM_DD              ///< Number of placeholders; also "no placeholder".
    };

    /*! Index -> placeholder name. */
    typedef std::map<int, std::string> NameMap;

    /*! A table whose pathWithPlaceholder() writes placeholders in \a syntax
        (0: "$(NAME)", 1: "{NAME}"). It holds the empty entries INSTALL_DIR,
        PROJECT_DIR and PROJECT_FILE. */
    explicit PathPlaceholders(int syntax = 0);

    // --- access ---

    /*! Sets the directory of placeholder \a index (no check). Setting
        INSTALL also sets EXAMPLES to the directory joined with "examples"
        (to the empty path when the directory is empty). */
    void setPlaceholder(data_directories_t index, const ZBL::Path & directory);

    /*! The directory of placeholder \a index; empty when it is not set. */
    ZBL::Path directory(int index) const;

    /*! The entries INSTALL_DIR and PROJECT_DIR. */
    const ZBL::Path & installDir() const;
    const ZBL::Path & projectDir() const;

    /*! Placeholder name -> directory, as ZBL::Path::withReplacedPlaceholders()
        takes it. */
    const ZBL::Path::PlaceholderMap & placeholders() const { return m_placeholders; }

    /*! The syntax chosen at construction. */
    int syntax() const { return m_syntax; }

    /*! Empties every directory; the names stay in the table. */
    void clear();

    // --- names and texts (independent of any table) ---

    /*! The ten placeholder names by index. On first use they are
        registered with ZBL::Path::registerPlaceholderName(), so that their
        brace form is a placeholder and any other braced folder name a plain
        name. */
    static const NameMap & placeholderNames();

    /*! "$(NAME)" for syntax 0, "{NAME}" for syntax 1, empty for any other
        syntax; an index outside the table gives "$()" or "{}". */
    static std::string placeholderText(int index, int syntax);

    /*! The index whose placeholder name equals \a name exactly, NUM_DD when
        none does. */
    static int placeholderIndex(const std::string & name);

    /*! The index of the placeholder named in a placeholder text: "$(X)" and
        "{X}" are reduced to X first, then looked up by placeholderIndex(). */
    static int placeholderOfText(const std::string & text);

    // --- translating paths ---

    /*! The path with its placeholders replaced by this table's directories.
        Throws the errors of ZBL::Path::withReplacedPlaceholders(). */
    ZBL::Path resolve(const ZBL::Path & path) const;

    /*! The resolved path written relative to the directory of \a index,
        behind that placeholder ("$(INSTALL_DIR)/DB_material_data"); ".."
        components climb out where the path lies outside the directory. When
        relating fails (an empty directory, an invalid path) the resolved
        path is returned and \a success stays false. Errors of resolving are
        passed on. */
    ZBL::Path pathWithPlaceholder(const ZBL::Path & path, int index, bool * success = nullptr) const;

    /*! Number of components of the resolved path relative to the directory
        of \a index (0 when the path is the directory itself), or -1 when it
        cannot be formed. */
    int relativeDepth(const ZBL::Path & path, int index) const;

    /*! NUM_DD when \a path names an existing file; otherwise the first index
        whose directory text equals the path's text, NUM_DD when none does
        (unset placeholders are skipped). */
    int placeholderOfDirectory(const ZBL::Path & path) const;

    // --- the "[DIRECTORIES]" section ---

    /*! Reads the body of the "[DIRECTORIES]" section (possibly empty) and
        applies the defaults. INSTALL and PROJECT are first set to
        \a installDir and \a projectDir. Values may begin with "$(INSTALL_DIR)",
        "$(PROJECT_DIR)" or "$(EXAMPLES_DIR)"; they are stored absolute.
        When the installation directory exists, each of the six data
        directories that is no existing directory is set to its default,
        with a progress message. Returns true; errors are thrown
        (ZBL::Exception "Unexpected data in this section: '<line>'!" for a
        line without "="). Unknown keywords are warned about and skipped. */
    bool readFromString(const std::string & data, const ZBL::Path & installDir, const ZBL::Path & projectDir);

    /*! Writes the "[DIRECTORIES]" section with the six data directories,
        the database directories relative to INSTALL; nothing when all six
        are empty. Errors are passed on. */
    void writeDataDirectories(std::ostream & out) const;

private:
    int                         m_syntax;
    ZBL::Path::PlaceholderMap   m_placeholders;
};

/*! Replaces, in every line of \a text (lines separated by '\n'), the first
    "$(INSTALL_DIR)", "$(PROJECT_DIR)" and "$(EXAMPLES_DIR)" by the absolute
    form of \a installDir, \a projectDir and \a installDir joined with
    "examples": the text before the placeholder, the directory and the text
    after the character that follows the placeholder (normally '/') are
    joined as a path. A placeholder at the end of a line stands for the
    directory itself. A placeholder whose directory is empty, and all other
    placeholders, are left alone. */
void replaceDirectoryPlaceholders(std::string & text, const ZBL::Path & installDir, const ZBL::Path & projectDir);

} // namespace MORVENA

#endif // MODEL_PATHPLACEHOLDERS_H
