#ifndef POST_PROCESSOR_CHART_MODEL_TDOCUMENT_H
#define POST_PROCESSOR_CHART_MODEL_TDOCUMENT_H

/*! The document half of the document/view pairs through which dialogs edit
    chart objects: the document holds the values and the link to the chart
    object, a view (a form) shows them. The form type only tags the pair;
    the view is reached through TDocumentView, so that documents need no
    widget. */
template <class TForm> class TDocument;

/*! What a form that views a TDocument<TForm> offers its documents. */
template <class TForm>
class TDocumentView {
public:
    virtual ~TDocumentView() = default;
    /*! Fills the form's controls from \a document. */
    virtual void UpdateView(TDocument<TForm> * document) = 0;
};

template <class TForm>
class TDocument {
public:
    TDocument() = default;
    /*! A copy starts without view and with the count 0. */
    TDocument(const TDocument &) {}
    TDocument & operator=(const TDocument &) { return *this; }
    virtual ~TDocument() = default;

    /*! Remembers \a view (not owned); null keeps the previous one. */
    virtual void AttachView(TDocumentView<TForm> * view) {
        if (view != nullptr)
            m_view = view;
    }
    virtual void BeginUpdate() { ++m_updateCount; }
    virtual void EndUpdate() { --m_updateCount; }
    /*! Refreshes the attached view when the count is 0. */
    virtual void UpdateAllViews() {
        if (m_view != nullptr && m_updateCount == 0)
            m_view->UpdateView(this);
    }
    virtual void SetUpdateCount(int count) { m_updateCount = count; }
    virtual int GetUpdateCount() const { return m_updateCount; }

    TDocumentView<TForm> * View() const { return m_view; }

private:
    int                     m_updateCount = 0;
    TDocumentView<TForm> *  m_view = nullptr;
};

class QDialog;
/*! The documents of the program's dialogs. */
typedef TDocument<QDialog> FormDocument;
typedef TDocumentView<QDialog> FormDocumentView;

#endif // POST_PROCESSOR_CHART_MODEL_TDOCUMENT_H
