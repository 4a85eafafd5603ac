#include "gui/kurvex_windows/KurvexWindows.h"

#include <QCoreApplication>
#include <QPointer>

#include "post_processor/chart_model/KurvexGlobals.h"

namespace MORVENA_KURVEX {

namespace {

/*! The post-processor's main window for the bridge. */
class MainWindowOfBridge : public KurvexWindow {
public:
    explicit MainWindowOfBridge(const KurvexFormSeams & seams) : m_form(new TKurvexForm(nullptr, seams)) {
        // A window the user closed goes; its destructor tells the host.
        QObject::connect(m_form, &TKurvexForm::closed, m_form, &QObject::deleteLater);
    }
    ~MainWindowOfBridge() override {
        m_going = true;
        // Widgets go only while the application object exists; the bridge
        // may outlive it at program end.
        if (QCoreApplication::instance() != nullptr)
            delete m_form.data();
    }

    bool openFiles(const std::vector<ZBL::Path> & files, bool modal, const std::function<void()> & closed) override {
        m_closed = closed;
        return m_form->OpenFiles(modal, [this](TKurvexForm *) { formGone(); }, files) == 1;
    }
    bool openPath(const ZBL::Path & projectFile, const std::function<void()> & closed) override {
        m_closed = closed;
        return m_form->OpenPath(projectFile, [this](TKurvexForm *) { formGone(); });
    }
    void showAndRaise() override {
        if (m_form == nullptr)
            return;
        m_form->showNormal();
        m_form->raise();
        m_form->activateWindow();
    }
    bool closeQuery() override { return m_form == nullptr || m_form->QueryCloseChartWindows(); }
    void keepOpen() override {
        if (m_form != nullptr)
            m_form->KeepChartWindowsOpen();
    }
    void close() override {
        // the form goes later (deleteLater), and this with it
        if (m_form != nullptr)
            m_form->close();
    }

private:
    /*! The form's destructor runs: the host hears of it, then this goes. */
    void formGone() {
        m_form = nullptr;
        if (m_going)
            return;
        const std::function<void()> closed = m_closed;
        m_going = true;
        if (closed)
            closed();
        delete this;
    }

    QPointer<TKurvexForm>   m_form;
    std::function<void()>   m_closed;
    bool                    m_going = false;
};

/*! A chart window for the bridge. */
class ChartWindowOfBridge : public ChartWindow {
public:
    explicit ChartWindowOfBridge(const ChartWindowSeams & seams) : m_window(new TChart2DForm(nullptr, seams)) {}
    ~ChartWindowOfBridge() override {
        if (m_window != nullptr && QCoreApplication::instance() != nullptr) {
            m_window->closeCallback = nullptr;
            delete m_window.data();
        }
    }

    int showFiles(const std::vector<ZBL::Path> & files, bool modal, const std::function<void()> & closed) override {
        if (m_window == nullptr)
            return 19;
        TChart2DForm * window = m_window;
        // The window closes itself (also when loading fails): the host hears
        // of it and this goes; nothing of this is used after that.
        return window->ShowFiles(files, modal, [this, closed](TChart2DForm *) {
            m_window = nullptr;
            if (closed)
                closed();
            delete this;
        });
    }
    bool closeQuery() override { return m_window == nullptr || m_window->CloseQuery(); }
    void keepOpen() override {
        if (m_window != nullptr)
            m_window->KeepOpen();
    }
    void close() override {
        // a window that closes deletes this through its callback: nothing
        // of this is used afterwards
        if (m_window != nullptr)
            m_window->close();
    }

private:
    QPointer<TChart2DForm> m_window;
};

} // namespace

KurvexWindows::KurvexWindows(const KurvexFormSeams & seams) : m_seams(seams) {}

std::unique_ptr<KurvexWindow> KurvexWindows::createKurvexWindow() {
    return std::unique_ptr<KurvexWindow>(new MainWindowOfBridge(m_seams));
}

std::unique_ptr<ChartWindow> KurvexWindows::createChartWindow() {
    ChartWindowSeams seams;
    seams.printers = m_seams.printers;
    seams.boxes = m_seams.boxes;
    seams.fileDialogs = m_seams.fileDialogs;
    seams.modalRunner = m_seams.modalRunner;
    seams.settings = m_seams.settings;
    return std::unique_ptr<ChartWindow>(new ChartWindowOfBridge(seams));
}

std::string KurvexWindows::versionText() const {
    return single::KurvexGlobals::instance()->version();
}

} // namespace MORVENA_KURVEX
