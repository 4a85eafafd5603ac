#ifndef PLATFORM_GUI_BROWSER_H
#define PLATFORM_GUI_BROWSER_H

#include <string>
#include <vector>

namespace PLATFORM {

/*! Opens web addresses and local documents in the desktop's viewer. */
class Browser {
public:
    virtual ~Browser() = default;
    /*! Opens the URL ("https://...", "file:///..."); false when no viewer took it. */
    virtual bool open(const std::string & url) = 0;
};

/*! The desktop's viewer through Qt. */
class QtBrowser : public Browser {
public:
    bool open(const std::string & url) override;
};

/*! Records the URLs, for tests; answers \a result. */
class RecordingBrowser : public Browser {
public:
    bool open(const std::string & url) override { urls.push_back(url); return result; }
    std::vector<std::string> urls;
    bool result = true;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_BROWSER_H
