#ifndef POST_PROCESSOR_STYLING_SCRIPTEDCOLOURCHOOSER_H
#define POST_PROCESSOR_STYLING_SCRIPTEDCOLOURCHOOSER_H

#include <deque>
#include <vector>

#include "post_processor/styling/ColourChooser.h"

/*! A colour dialog answered from a script: each run takes the next answer
    (a colour, or cancel) and records the colour it started at. With no
    answer left a run is cancelled. */
class ScriptedColourChooser : public ColourChooser {
public:
    struct Answer {
        bool             confirm;
        PLATFORM::TColor colour;
    };

    void confirmWith(PLATFORM::TColor colour) { answers.push_back({ true, colour }); }
    void cancel() { answers.push_back({ false, 0 }); }

    bool execute(PLATFORM::TColor & colour) override {
        started.push_back(colour);
        if (answers.empty())
            return false;
        Answer a = answers.front();
        answers.pop_front();
        if (a.confirm)
            colour = a.colour;
        return a.confirm;
    }

    std::deque<Answer>            answers;
    std::vector<PLATFORM::TColor> started;
};

#endif // POST_PROCESSOR_STYLING_SCRIPTEDCOLOURCHOOSER_H
