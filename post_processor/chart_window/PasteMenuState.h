#ifndef POST_PROCESSOR_CHART_WINDOW_PASTEMENUSTATE_H
#define POST_PROCESSOR_CHART_WINDOW_PASTEMENUSTATE_H

#include <cstddef>
#include <vector>

/*! Which items of the chart window's Paste submenu are enabled, and
    whether a copied text object may still be pasted, without widgets.

    A copied text object is named by its chart and its place in that
    chart's list; charts and text objects may have been deleted since the
    copy, so the reference counts only while both still exist. */
class PasteMenuState {
public:
    /*! What the window holds when the submenu opens. */
    struct Inputs {
        bool            canPasteData = false;       ///< a data set can be pasted
        int             currentDataKind = 0;        ///< data kind of the current chart
        bool            heldDataShown = false;      ///< the data set to paste is in the current chart
        bool            textValid = false;          ///< a text object was copied
        int             textChart = -1;
        int             textField = -1;
        bool            titleValid = false;         ///< a title was copied
        int             titleChart = -1;
        int             copiedChart = -1;           ///< chart copied to the clipboard (-1: none)
        int             currentChart = -1;
        std::vector<std::size_t> textFieldCounts;   ///< text objects of every chart, in order
    };

    struct Items {
        bool dataInNewChart = false;
        bool dataInChart = false;
        bool text = false;
        bool chart = false;
        bool title = false;
        /*! The Paste item of the chart popup itself. */
        bool any() const { return dataInNewChart || text || chart || title; }
    };

    static Items Evaluate(const Inputs & in);
    /*! Whether the copied text object (\a chart, \a field) still exists. */
    static bool TextFieldExists(const std::vector<std::size_t> & textFieldCounts, int chart, int field);
};

#endif // POST_PROCESSOR_CHART_WINDOW_PASTEMENUSTATE_H
