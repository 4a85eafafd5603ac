#ifndef PLATFORM_GUI_SCRIPTEDMODALRUNNER_H
#define PLATFORM_GUI_SCRIPTEDMODALRUNNER_H

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gui/ModalForm.h"
#include "platform/gui/ModalRunner.h"

namespace PLATFORM {

/*! Runs forms for tests: each run takes the next script, which sets the
    form's controls and closes it (ModalForm::closeWith()), and answers the
    form's result (mrNone when the script left it open). Runs are recorded
    by the forms' object names; a run without a script throws
    std::logic_error. */
class ScriptedModalRunner : public ModalRunner {
public:
    typedef std::function<void(ModalForm & form)> Script;

    void script(const Script & s) { m_scripts.push_back(s); }
    /*! A script that only closes the form with \a result. */
    void closeWith(int result) {
        m_scripts.push_back([result](ModalForm & form) { form.closeWith(result); });
    }

    int run(ModalForm & form) override {
        forms.push_back(form.objectName().toStdString());
        if (m_scripts.empty())
            throw std::logic_error("unscripted modal form '" + forms.back() + "'");
        const Script s = m_scripts.front();
        m_scripts.pop_front();
        form.beginModal();
        s(form);
        return form.modalResult();
    }

    std::size_t pendingScripts() const { return m_scripts.size(); }
    /*! Drops the scripts not run. */
    void dropPendingScripts() { m_scripts.clear(); }

    std::vector<std::string> forms;     ///< object names of the forms run, in order

private:
    std::deque<Script> m_scripts;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_SCRIPTEDMODALRUNNER_H
