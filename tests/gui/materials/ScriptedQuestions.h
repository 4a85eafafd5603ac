/*
 * Stands in for the user when the editor's code asks something: confirm() takes the next entry
 * from the front of answers and falls back to defaultAnswer once the queue is empty. Errors and
 * information texts are appended to vectors, so a test reads afterwards what was said and in which
 * order.
 */
#ifndef TESTS_GUI_MATERIALS_SCRIPTEDQUESTIONS_H
#define TESTS_GUI_MATERIALS_SCRIPTEDQUESTIONS_H

// Answers the material editor's questions from a script and records every
// question and message.

#include <deque>
#include <string>
#include <vector>

#include "gui/materials/MaterialEditQuestions.h"

namespace test_materials {

class ScriptedQuestions : public MORVENA::MaterialEditQuestions {
public:
    bool confirm(const std::string & text) override {
        questions.push_back(text);
        if (answers.empty())
            return defaultAnswer;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void error(const std::string & text) override { errors.push_back(text); }
    void captionedError(const std::string & caption, const std::string & text) override {
        errors.push_back(caption + ": " + text);
    }
    void information(const std::string & caption, const std::string & text) override {
        infos.push_back(caption + ": " + text);
    }
    // Filled before the call under test: {false, true} refuses the first question and accepts the
    // second.
    std::deque<bool>            answers;
    bool                        defaultAnswer = true;
    std::vector<std::string>    questions;
    std::vector<std::string>    errors;
    std::vector<std::string>    infos;
};

} // namespace test_materials

#endif // TESTS_GUI_MATERIALS_SCRIPTEDQUESTIONS_H
