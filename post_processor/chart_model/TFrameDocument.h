#ifndef POST_PROCESSOR_CHART_MODEL_TFRAMEDOCUMENT_H
#define POST_PROCESSOR_CHART_MODEL_TFRAMEDOCUMENT_H

/*! The frame-level document of the document/view pairs: a frame (the view)
    shows one document and writes the user's changes back into it. The
    frame type only tags the pair; views are reached through TFrameView. */
template <class TFrame> class TFrameDocument;

template <class TFrame>
class TFrameView {
public:
    virtual ~TFrameView() = default;
    /*! Reloads the frame's controls from \a document. */
    virtual void UpdateView(TFrameDocument<TFrame> * document) = 0;
};

template <class TFrame>
class TFrameDocument {
public:
    TFrameDocument() = default;
    /*! A copy starts without view and with the counter 0. */
    TFrameDocument(const TFrameDocument &) {}
    TFrameDocument & operator=(const TFrameDocument &) { return *this; }
    virtual ~TFrameDocument() = default;

    /*! Remembers \a view (not owned); null is ignored. */
    virtual void AttachView(TFrameView<TFrame> * view) {
        if (view != nullptr)
            m_view = view;
    }
    virtual void BeginUpdate() { ++m_updateCount; }
    virtual void EndUpdate() { --m_updateCount; }
    /*! Has the view reload itself when one is attached and the counter is 0. */
    virtual void UpdateAllViews() {
        if (m_view != nullptr && m_updateCount == 0)
            m_view->UpdateView(this);
    }
    virtual void SetUpdateCount(int count) { m_updateCount = count; }
    virtual int GetUpdateCount() const { return m_updateCount; }

    TFrameView<TFrame> * View() const { return m_view; }

private:
    int                     m_updateCount = 0;
    TFrameView<TFrame> *    m_view = nullptr;
};

#endif // POST_PROCESSOR_CHART_MODEL_TFRAMEDOCUMENT_H
