#ifndef GUI_MATERIALS_MATERIALEDITQUESTIONS_H
#define GUI_MATERIALS_MATERIALEDITQUESTIONS_H

#include <string>

namespace MORVENA {

/*! The questions and messages of the material editor's models. The forms
    answer them with message boxes; tests answer them from a script. */
class MaterialEditQuestions {
public:
    virtual ~MaterialEditQuestions() = default;
    /*! A confirmation with Yes and No; true for Yes. */
    virtual bool confirm(const std::string & text) = 0;
    /*! An error box with an OK button. */
    virtual void error(const std::string & text) = 0;
    /*! An error box with its own caption and an OK button. */
    virtual void captionedError(const std::string & caption, const std::string & text) = 0;
    /*! An information box with a caption and an OK button. */
    virtual void information(const std::string & caption, const std::string & text) = 0;
};

} // namespace MORVENA

#endif // GUI_MATERIALS_MATERIALEDITQUESTIONS_H
