#include "platform/gui/QtModalRunner.h"

#include <utility>
#include <vector>

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "platform/gui/ModalForm.h"

namespace PLATFORM {

namespace {

/*! While a form runs modally, a window that is shown meanwhile is one the
    form opened for the user to work in (the batch window, a chart preview, a
    viewer): the user can do nothing else while the form is open. Qt's
    modality blocks every window that is not the modal form's own, so such a
    window would take no click, key or close until the form closes. Each one
    becomes the form's transient window while it runs, which lets its input
    through, and gets its former owner back when the form closes. Windows
    shown before the form opened stay blocked; modal windows, menus and tool
    tips are left alone. Only the innermost running form adopts. */
class WindowsOfModalForm : public QObject {
public:
    explicit WindowsOfModalForm(QWidget & form) : m_form(&form) {
        s_running.push_back(this);
        qApp->installEventFilter(this);
    }
    ~WindowsOfModalForm() override {
        qApp->removeEventFilter(this);
        s_running.pop_back();
        QWindow * own = m_form != nullptr ? m_form->windowHandle() : nullptr;
        for (const Adopted & a : m_adopted)
            if (a.window != nullptr && own != nullptr && a.window->transientParent() == own)
                a.window->setTransientParent(a.formerOwner);
    }
    WindowsOfModalForm(const WindowsOfModalForm &) = delete;
    WindowsOfModalForm & operator=(const WindowsOfModalForm &) = delete;

    bool eventFilter(QObject * watched, QEvent * event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() && s_running.back() == this)
            adopt(*static_cast<QWidget *>(watched));
        return false;
    }

private:
    struct Adopted {
        QPointer<QWindow> window;
        QPointer<QWindow> formerOwner;
    };

    void adopt(QWidget & widget) {
        if (m_form == nullptr || &widget == m_form || !widget.isWindow() || widget.isModal()
            || m_form->isAncestorOf(&widget))
            return;
        const Qt::WindowType type = widget.windowType();
        if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool)
            return;
        QWindow * own = m_form->windowHandle();
        QWindow * window = widget.windowHandle();
        if (own == nullptr || window == nullptr || window == own || window->transientParent() == own)
            return;
        m_adopted.push_back(Adopted{ window, window->transientParent() });
        window->setTransientParent(own);
    }

    static std::vector<WindowsOfModalForm *> s_running;

    QPointer<QWidget>       m_form;     ///< the running form (it may go while it runs)
    std::vector<Adopted>    m_adopted;
};

std::vector<WindowsOfModalForm *> WindowsOfModalForm::s_running;

} // namespace

int QtModalRunner::run(ModalForm & form) {
    WindowsOfModalForm windows(form);
    form.beginModal();
    // A form that closed itself while showing (its show steps found nothing
    // to do) is not shown: exec() would show it again and wait.
    if (form.modalResult() != mrNone)
        return form.modalResult();
    form.exec();
    return form.modalResult() == mrNone ? mrCancel : form.modalResult();
}

} // namespace PLATFORM
