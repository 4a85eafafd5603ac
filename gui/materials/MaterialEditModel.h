#ifndef GUI_MATERIALS_MATERIALEDITMODEL_H
#define GUI_MATERIALS_MATERIALEDITMODEL_H

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/LinearSpline.h"
#include "model/MaterialDescription.h"

namespace MORVENA {

class MaterialEditQuestions;

/*! The material editor without its window: the working copy of one
    material, the state of a showing (which changes were made, whether OK
    and Modify are available), the texts of the material tree and what the
    pages write into the working copy. */
class MaterialEditModel {
public:
    /*! Kinds of change of a showing (modificationStates()). */
    enum ModificationState { COLOR_CHANGED = 1, NAME_CHANGED = 2, DATA_CHANGED = 3 };
    /*! Kinds of tree entries. */
    enum EntryKind { IDENT = 0, FLAG = 1, PARAMETER = 2, FUNCTION = 3 };

    /*! One entry of the tree: its text, image (1 with data, 2 without),
        kind and index within its kind's table. */
    struct TreeEntry {
        std::string text;
        int         image = 1;
        int         kind = 4;
        int         typeIndex = -1;
        std::string keyword;
    };
    /*! A section node and its shown entries. */
    struct TreeSection {
        std::string             text;
        std::vector<TreeEntry>  entries;
    };

    /*! The identification page's inputs. */
    struct IdentContent {
        std::string nameAssignment, nameEnglish, nameGerman, producer, productId, laboratory, comments;
        int category1 = 0, category2 = 0, category3 = 0;
        /*! True when any field other than nameAssignment differs. */
        bool differs(const IdentContent & other) const;
    };

    /*! A basic parameter: group (0 storage, 1 transport, 2 mechanical) and
        index in the material's table. */
    struct ParameterRef {
        int group = 3;
        int index = -1;
    };

    /*! One material function as the tree and the function table page name it. */
    struct FunctionInfo {
        const char * key;
        const char * suffix;
        const char * chartTitle;
        const char * xTitle;
        const char * yTitle;
        const char * comment;
        unsigned int disablingFlag;     ///< 0 for none
        bool         defaultWhenAbsent;
    };

    MaterialEditModel();

    MaterialDescription material;   ///< the working copy
    std::string language = "en";
    bool editAllowed = true;
    bool dataChanged = false;
    bool colorChanged = false;
    bool nameChanged = false;
    bool okEnabled = false;
    bool modifyEnabled = false;

    // --- a showing ---

    /*! Copies \a m into the working copy and starts a showing. */
    void startShowing(const MaterialDescription & m, bool allowEdit);
    /*! The change notification of the pages (codes 0 to 4); 0. */
    int frameChanged(int code);
    /*! The answer of a showing: 0 when not closed with OK, else 3 data,
        1 colour, 2 name, 0 nothing changed. */
    int answer(bool closedWithOk) const;
    std::set<int> modificationStates() const;
    /*! Closing with OK after a Modify on a material that refers to a file
        embeds it, after telling the user; true when that happened. */
    bool closeQuery(bool closedWithOk, bool projectOpen, MaterialEditQuestions & questions);
    /*! "Edit material - [name]" or "View material - [name]", with "*" after
        a Modify. */
    std::string caption(bool modified = false) const;
    /*! Modify succeeded: data changed, OK enabled, Modify disabled. */
    void modified();

    // --- tree ---

    /*! Root text and the four sections with their shown entries. */
    std::vector<TreeSection> tree(bool showAll) const;
    std::string identText(int typeIndex) const;
    std::string flagText(int typeIndex) const;
    std::string parameterText(int typeIndex) const;
    /*! Entry of a function; image 0 when it is not shown. */
    TreeEntry functionEntry(int tableIndex) const;
    static const std::vector<FunctionInfo> & functions();
    /*! The table row whose key the node text holds first; -1 for none. */
    static int functionRowOf(const std::string & nodeText);
    /*! The spline of function row \a row of the first direction. */
    ZBL::LinearSpline & function(int row);
    const ZBL::LinearSpline & function(int row) const;
    /*! A multi-language text in \a lang, else its text for all languages
        (not the encoded whole of a text in several languages). */
    static std::string languageText(const ZBL::MultiLanguageString & s, const std::string & lang);

    /*! Test initialisation: prepares a copy of the material and writes the
        start, failure or success lines to \a log (the model's own messages
        reach the current message handler). Nothing for a material without
        name. */
    void testInitialise(const std::function<void(const std::string &)> & log) const;

    // --- general and identification pages ---

    /*! The storage kind of a material-file path. */
    static std::string storageLabel(const ZBL::Path & path);
    /*! The name field left: a changed text becomes the display name at
        once (code 2). True when it changed. */
    bool takeDisplayName(const std::string & text);
    /*! Modify on the root. */
    bool applyGeneral(const std::string & name, const std::string & english, const std::string & german,
                      MaterialEditQuestions & questions);
    IdentContent identContent() const;
    /*! Modify on the identification; always true. Throws the category
        reader's ZBL::Exception. */
    bool applyIdent(const IdentContent & c);
    /*! The CATEGORY text of three box indexes: "5", "3, 4", "3, 4, 7". */
    static std::string categoryText(int c1, int c2, int c3);

    // --- flags page ---

    static std::string flagKeyword(int bit);
    static std::string flagDescription(int bit);
    bool applyFlag(int bit, bool state);

    // --- parameter page ---

    static ParameterRef parameterOf(int typeIndex);
    static std::string parameterKeyword(const ParameterRef & ref);
    static std::string parameterUnit(const ParameterRef & ref);
    static std::string parameterDescription(const ParameterRef & ref);
    ZBL::Parameter & parameter(const ParameterRef & ref);
    /*! The value field's text: the stored value, empty when not set. */
    std::string parameterValueText(const ParameterRef & ref) const;
    /*! Modify on a parameter. */
    bool applyParameter(const std::string & keyword, const std::string & valueText, bool deleteParameter,
                        MaterialEditQuestions & questions);
    /*! "Calculate MEW": the text for the value field; empty after an error. */
    std::string calculateMew(MaterialEditQuestions & questions) const;
    /*! Asks "Scale <F> to new <P> value?" and on Yes multiplies the x (or y)
        values by v over the first (or last) x (or y) value. A reference of 0
        cannot scale: a message and no change. True when scaled. */
    static bool scaleMaterialFunction(const std::string & functionText, const std::string & parameterText,
                                      ZBL::LinearSpline & function, bool scaleX, bool useFirst, double v,
                                      MaterialEditQuestions & questions);

    // --- function table page ---

    /*! What the function table page shows for a node. */
    struct FunctionView {
        int row = -1;
        std::string comment;
        bool warning = false;           ///< comment in red
        bool showTable = true;
        bool editable = true;
        std::string chartTitle, xTitle, yTitle;
        std::vector<std::pair<std::string, std::string>> cells;
        std::vector<std::pair<double, double>> chartPoints;
        bool formula = false;           ///< Kl or Dl: the rescaling group
        std::string parameterCaption = "Parameter";
        std::string parameterText;
    };
    FunctionView functionView(const std::string & nodeText) const;
    /*! Reads the cells; false with the first bad row (0-based) in \a badRow. */
    static bool readTable(const std::vector<std::pair<std::string, std::string>> & cells, std::vector<double> & x,
                          std::vector<double> & y, int & badRow);
    /*! Rows whose x does not increase against a neighbour or is no number. */
    static std::vector<bool> markedRows(const std::vector<std::pair<std::string, std::string>> & cells);
    /*! Modify on a function. \a badRow gets the row of an invalid cell. */
    bool applyFunction(const std::string & nodeText, const std::vector<std::pair<std::string, std::string>> & cells,
                       bool rescale, const std::string & parameterText, MaterialEditQuestions & questions,
                       int & badRow);
};

} // namespace MORVENA

#endif // GUI_MATERIALS_MATERIALEDITMODEL_H
