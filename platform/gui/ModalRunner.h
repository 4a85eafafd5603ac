#ifndef PLATFORM_GUI_MODALRUNNER_H
#define PLATFORM_GUI_MODALRUNNER_H

namespace PLATFORM {

class ModalForm;

/*! Shows modal forms: the program runs them in a modal loop, tests run a
    script on them instead. */
class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    /*! Shows \a form modally (after ModalForm::beginModal()) and returns its
        ModalResult. A form that closes itself in beginModal() is not shown. */
    virtual int run(ModalForm & form) = 0;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_MODALRUNNER_H
