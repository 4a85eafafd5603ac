#ifndef POST_PROCESSOR_STYLING_TEXTEDITSESSION_H
#define POST_PROCESSOR_STYLING_TEXTEDITSESSION_H

class TRVTField;

namespace PLATFORM {
class RichDocument;
}

/*! What one run of the text editor decides about its text object, without
    widgets. The edit replaces the object's text only when it was not
    discarded (Cancel), something was changed, and the text is not empty;
    the sizing options are written into the object at once when confirmed,
    so they stay even when the edit is discarded. */
class TextEditSession {
public:
    /*! Starts editing \a field (not owned): copies its sizing flags. */
    explicit TextEditSession(TRVTField & field);

    TRVTField & Field() { return m_field; }

    bool modified = false;      ///< the document was changed
    bool discard = false;       ///< Cancel was chosen (or the tool bar follows the caret)
    bool optimalHeight = true;  ///< working copies of the object's flags
    bool optimalWidth = false;

    /*! The options were confirmed with these flags: they reach the object now. */
    void OptionsConfirmed(bool height, bool width);

    /*! True when the edit replaces the object's text: not discarded,
        modified, and \a document not empty (an emptied text counts as not
        modified). */
    bool Commits(const PLATFORM::RichDocument & document);

    /*! Ends the edit: when Commits(), stores \a document into the object
        with the size \a width x \a height and returns true; otherwise the
        object keeps its text, size and position and the result is false. */
    bool Finish(const PLATFORM::RichDocument & document, int width, int height);

private:
    TRVTField & m_field;
};

#endif // POST_PROCESSOR_STYLING_TEXTEDITSESSION_H
