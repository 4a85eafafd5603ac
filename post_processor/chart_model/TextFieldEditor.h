#ifndef POST_PROCESSOR_CHART_MODEL_TEXTFIELDEDITOR_H
#define POST_PROCESSOR_CHART_MODEL_TEXTFIELDEDITOR_H

class TRVTField;

/*! How a text object of a chart is edited: the chart record and the chart
    window open their editor through this interface, so that the model knows
    no form. The styling forms provide the program's editor. */
class TextFieldEditor {
public:
    virtual ~TextFieldEditor() = default;

    /*! Edits \a field (\a isNew: a text object that is not yet on a chart);
        true when its text was replaced. Its sizing flags may change even
        when the result is false. */
    virtual bool EditField(TRVTField & field, bool isNew) = 0;
};

#endif // POST_PROCESSOR_CHART_MODEL_TEXTFIELDEDITOR_H
