#ifndef POST_PROCESSOR_CHART_MODEL_TFRAMEDOCUMENT_H
#define POST_PROCESSOR_CHART_MODEL_TFRAMEDOCUMENT_H

#include "post_processor/chart_model/TDocument.h"

/*! The frame-level documents of the document/view pairs: a frame (the
    view) shows one document and writes the user's changes back into it.
    They behave as the form-level ones; the frame type tags the pair. */
template <class TFrame>
using TFrameDocument = TDocument<TFrame>;

template <class TFrame>
using TFrameView = TDocumentView<TFrame>;

#endif // POST_PROCESSOR_CHART_MODEL_TFRAMEDOCUMENT_H
