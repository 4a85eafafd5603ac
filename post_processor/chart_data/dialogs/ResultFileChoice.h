#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_RESULTFILECHOICE_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_RESULTFILECHOICE_H

#include <string>
#include <vector>

class TDimOutpClass;
class TDimOutpDirStruct;

/*! The result files of a scanned version-4 project, one row each (fields,
    fluxes, loads, sources, material properties), and the user's choice of
    them, kept in the entries' selected flags. */
class ResultFileChoice {
public:
    explicit ResultFileChoice(TDimOutpDirStruct & dirs);

    std::size_t RowCount() const { return m_keys.size(); }
    /*! The entry of row \a row (0-based); false for none. */
    bool Entry(int row, TDimOutpClass & entry) const;
    /*! The texts of row \a row: name, kind, header text, "true"/"false". */
    std::vector<std::string> RowTexts(int row) const;
    bool IsChosen(int row) const;

    /*! Inverts the choice of rows \a first to \a last. */
    void ToggleRows(int first, int last);
    /*! Confirms: with nothing chosen, row \a highlighted (-1 none) becomes
        the choice. */
    void Confirm(int highlighted);
    /*! The chosen paths, groups in order. */
    std::vector<std::string> ChosenPaths() const;

private:
    TDimOutpDirStruct & m_dirs;
    std::vector<int>    m_keys;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_RESULTFILECHOICE_H
