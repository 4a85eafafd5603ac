#ifndef POST_PROCESSOR_STYLING_SCRIPTEDFONTCHOOSER_H
#define POST_PROCESSOR_STYLING_SCRIPTEDFONTCHOOSER_H

#include <deque>
#include <vector>

#include "post_processor/styling/FontChooser.h"

/*! A font dialog answered from a script: each run takes the next answer (a
    font, or cancel) and records the font it started at. With no answer
    left a run is cancelled. */
class ScriptedFontChooser : public FontChooser {
public:
    struct Answer {
        bool                 confirm;
        PLATFORM::FontRecord font;
    };

    void confirmWith(const PLATFORM::FontRecord & font) { answers.push_back({ true, font }); }
    void cancel() { answers.push_back({ false, PLATFORM::FontRecord() }); }

    bool execute(PLATFORM::FontRecord & font) override {
        started.push_back(font);
        if (answers.empty())
            return false;
        const Answer a = answers.front();
        answers.pop_front();
        if (a.confirm) {
            const PLATFORM::TColor colour = font.color;
            font = a.font;
            font.color = colour;
        }
        return a.confirm;
    }

    std::deque<Answer>                answers;
    std::vector<PLATFORM::FontRecord> started;
};

#endif // POST_PROCESSOR_STYLING_SCRIPTEDFONTCHOOSER_H
