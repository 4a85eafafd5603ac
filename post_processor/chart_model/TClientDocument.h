#ifndef POST_PROCESSOR_CHART_MODEL_TCLIENTDOCUMENT_H
#define POST_PROCESSOR_CHART_MODEL_TCLIENTDOCUMENT_H

#include "post_processor/chart_model/TDocument.h"

/*! A document that belongs to an owner document: refreshing it refreshes
    the owner's view. */
template <class TForm>
class TClientDocument : public TDocument<TForm> {
public:
    explicit TClientDocument(TDocument<TForm> * owner) : m_owner(owner) {}
    /*! A copy belongs to the source's owner. */
    TClientDocument(const TClientDocument & other) : TDocument<TForm>(other), m_owner(other.m_owner) {}
    TClientDocument & operator=(const TClientDocument &) = default;

    void UpdateAllViews() override {
        if (m_owner != nullptr)
            m_owner->UpdateAllViews();
    }

    TDocument<TForm> * Owner() const { return m_owner; }

protected:
    void SetOwner(TDocument<TForm> * owner) { m_owner = owner; }

private:
    TDocument<TForm> * m_owner;
};

#endif // POST_PROCESSOR_CHART_MODEL_TCLIENTDOCUMENT_H
