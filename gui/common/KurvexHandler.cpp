#include "gui/common/KurvexHandler.h"

#include <exception>

#include "platform/gui/MessageBoxes.h"

namespace MORVENA_KURVEX {

const char * const KurvexHandler::NOT_AVAILABLE = "The post-processor is not available in this version of the program.";

KurvexHandler & KurvexHandler::instance() {
    static KurvexHandler handler;
    return handler;
}

KurvexHandler::~KurvexHandler() {
    delete m_chart;
    delete m_kurvex;
}

void KurvexHandler::setFactory(KurvexWindowFactory * factory) {
    m_factory = factory;
}

template <typename Window>
Window * KurvexHandler::window(Window *& held, std::unique_ptr<Window> (KurvexWindowFactory::*create)()) {
    if (held != nullptr) {
        m_lastError.clear();
        return held;
    }
    if (m_factory == nullptr) {
        m_lastError = NOT_AVAILABLE;
        return nullptr;
    }
    try {
        std::unique_ptr<Window> made = (m_factory->*create)();
        if (!made) {
            m_lastError = NOT_AVAILABLE;
            return nullptr;
        }
        held = made.release();
        m_lastError.clear();
    }
    catch (const std::exception & e) {
        m_lastError = e.what();
    }
    return held;
}

KurvexWindow * KurvexHandler::kurvexWindow() {
    return window(m_kurvex, &KurvexWindowFactory::createKurvexWindow);
}

ChartWindow * KurvexHandler::chartWindow() {
    return window(m_chart, &KurvexWindowFactory::createChartWindow);
}

std::string KurvexHandler::versionText() const {
    return m_factory == nullptr ? std::string() : m_factory->versionText();
}

bool KurvexHandler::openChartFiles(const std::vector<ZBL::Path> & files) {
    ChartWindow * chart = chartWindow();
    if (chart == nullptr)
        return false;
    return chart->showFiles(files, false, [this]() { chartWindowClosed(); }) == 0;
}

bool KurvexHandler::queryCloseWindows() {
    if (m_kurvex != nullptr && !m_kurvex->closeQuery())
        return false;
    if (m_chart != nullptr && !m_chart->closeQuery()) {
        if (m_kurvex != nullptr)
            m_kurvex->keepOpen();
        return false;
    }
    return true;
}

void KurvexHandler::closeWindows() {
    // each window forgets itself here through its close callback
    if (m_chart != nullptr)
        m_chart->close();
    if (m_kurvex != nullptr)
        m_kurvex->close();
}

void KurvexHandler::showKurvexWindow() {
    if (KurvexWindow * w = kurvexWindow())
        w->showAndRaise();
}

bool KurvexHandler::open(std::string & error, const std::function<bool(KurvexWindow &)> & show) {
    error.clear();
    if (m_kurvex != nullptr) {
        showKurvexWindow();
        return true;
    }
    KurvexWindow * w = kurvexWindow();
    if (w == nullptr) {
        error = m_lastError;
        return false;
    }
    try {
        return show(*w);
    }
    catch (const std::exception & e) {
        error = e.what();
        return false;
    }
}

bool KurvexHandler::openKurvex(std::string & error, bool modal) {
    m_lastError.clear();
    const bool opened = open(error, [this, modal](KurvexWindow & w) {
        return w.openFiles({}, modal, [this]() { kurvexWindowClosed(); });
    });
    if (!opened && m_kurvex != nullptr)
        m_lastError = error;
    return opened;
}

bool KurvexHandler::openProjectResults(const ZBL::Path & projectFile, std::string & error) {
    return open(error, [this, &projectFile](KurvexWindow & w) {
        return w.openPath(projectFile, [this]() { kurvexWindowClosed(); });
    });
}

void KurvexHandler::openChartWindow(const std::vector<ZBL::Path> & files, PLATFORM::MessageBoxes & boxes) noexcept {
    try {
        KurvexHandler & k = instance();
        if (k.openChartFiles(files))
            return;
        boxes.messageDlg("Cannot open chart window.\n" + k.lastError(), PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
    }
    catch (...) {
        // a failed chart request leaves the main window as it is
    }
}

} // namespace MORVENA_KURVEX
