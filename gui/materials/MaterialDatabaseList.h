#ifndef GUI_MATERIALS_MATERIALDATABASELIST_H
#define GUI_MATERIALS_MATERIALDATABASELIST_H

#include <string>
#include <vector>

#include "model/MaterialDescription.h"
#include "model/PathPlaceholders.h"

namespace MORVENA {

/*! The material database browser without its window: the materials of the
    program and the user database folder, read once, and the filtered and
    sorted list of shown entries with the texts of the grid (11 columns),
    its sort marks and the information on one entry. English ("en") or
    German ("de") texts. */
class MaterialDatabaseList {
public:
    /*! One shown entry. */
    struct Entry {
        const MaterialDescription * material;   ///< in one of the two lists
        bool                        user;       ///< from the user database
    };
    /*! Text colour of a material row. */
    enum RowColour { BLACK, RED, GRAY, GREEN };

    MaterialDatabaseList();

    /*! The placeholder table: MATERIALS and USER_MATERIALS are the two
        database folders; the stored paths begin with their placeholder. */
    PathPlaceholders placeholders;

    // --- filter and sort state (kept between openings) ---
    std::string language = "en";
    std::string nameFilter;
    /*! The category chosen ("" or the text of "All"/"Alle" for none). */
    std::string categoryFilter;
    bool showAlsoThermal = false;
    bool showDeprecated = false;
    int  sortColumn = 1;
    bool ascending = true;

    std::vector<MaterialDescription> programMaterials;
    std::vector<MaterialDescription> userMaterials;
    std::vector<Entry>               shown;

    /*! Reads both database folders again (unreadable files are left out). */
    void readDatabases();
    /*! Rebuilds the shown list from the filters (reading the databases when
        the program list is empty) and sorts it. */
    void update();
    /*! Sorts the shown list, stable, by the sort column and direction. */
    void sort();
    /*! A click on header column \a column: the sort column reverses the
        direction, another of columns 0 to 4 becomes the sort column. False
        (nothing changed) for other columns. */
    bool headerClick(int column);
    /*! The database folder changed: the lists are emptied so that the next
        update() reads them again. */
    void databaseChanged();

    /*! Header row 0 and row 1 of the 11 columns in the language, with the
        sort mark in row 1 of the sort column. */
    std::vector<std::string> headerRow(int row) const;
    /*! The 11 cells of shown entry \a index. */
    std::vector<std::string> rowTexts(std::size_t index) const;
    RowColour rowColour(std::size_t index) const;
    /*! The information label of entry \a index. */
    std::string infoText(std::size_t index) const;
    /*! The material's name in the language (else the text of all languages). */
    std::string nameOf(const MaterialDescription & m) const;

    /*! One line for the user when the program database shows nothing
        because its folder is missing or holds no material file (naming the
        folder); empty otherwise. Valid after update(). English only, like
        the messages of the program. */
    std::string databaseNotice() const;

    /*! The window caption: "Material Database - " and the program folder. */
    std::string caption() const;
    /*! "All"/"Alle", then the texts of categories 1 to 13. */
    std::vector<std::string> categoryItems() const;

    /*! English names from the material model, German from a table,
        "unknown" for other languages. */
    static std::string categoryText(int id, const std::string & language);
    /*! Scans one database folder into \a list; false when it is no folder. */
    bool scanDirectory(const std::string & folder, int placeholderIndex, std::vector<MaterialDescription> & list);

private:
    bool before(const Entry & a, const Entry & b) const;
    bool de() const { return language != "en"; }
};

} // namespace MORVENA

#endif // GUI_MATERIALS_MATERIALDATABASELIST_H
