#ifndef PLATFORM_GUI_SCRIPTEDMESSAGEBOXES_H
#define PLATFORM_GUI_SCRIPTEDMESSAGEBOXES_H

#include <deque>
#include <stdexcept>
#include <vector>

#include "platform/gui/MessageBoxes.h"

namespace PLATFORM {

/*! Message boxes for tests: records every box asked for and answers with
    the scripted results in order. A box without a scripted answer is
    recorded as unscripted and throws std::logic_error, so that a test never
    waits for a window. */
class ScriptedMessageBoxes : public MessageBoxes {
public:
    /*! Queues the answer of the next box. */
    void answer(int result) { m_answers.push_back(result); }

    int show(const MessageBoxRequest & request) override {
        calls.push_back(request);
        if (m_answers.empty()) {
            unscripted.push_back(request);
            throw std::logic_error("unscripted message box '" + request.caption + "': " + request.text);
        }
        const int result = m_answers.front();
        m_answers.pop_front();
        return result;
    }

    /*! Answers not used yet. */
    std::size_t pendingAnswers() const { return m_answers.size(); }

    std::vector<MessageBoxRequest> calls;       ///< every box, in order
    std::vector<MessageBoxRequest> unscripted;  ///< boxes that had no answer

private:
    std::deque<int> m_answers;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_SCRIPTEDMESSAGEBOXES_H
