#ifndef POST_PROCESSOR_CHART_MODEL_PROGRESSWINDOW_H
#define POST_PROCESSOR_CHART_MODEL_PROGRESSWINDOW_H

#include <functional>
#include <memory>
#include <string>

/*! The small window with one progress bar (0 to 100) that long reads and
    writes show. The chart window's layer installs the factory of the real
    form when its first chart window is made (a factory installed before,
    a test's, stays); until then windows are invisible stand-ins that only
    keep their state. */
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;
    virtual void setCaption(const std::string & caption) = 0;
    virtual std::string caption() const = 0;
    virtual void setPosition(int percent) = 0;
    virtual int position() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;

    typedef std::function<std::unique_ptr<ProgressWindow>()> Factory;
    /*! Makes a new hidden window with the installed factory. */
    static std::unique_ptr<ProgressWindow> create();
    /*! Installs the factory of new windows; an empty one restores the stand-in. */
    static void setFactory(const Factory & factory);
    /*! Whether a factory is installed. */
    static bool hasFactory();
};

/*! A progress window that only keeps its state: the stand-in until a form
    is installed, and the double of tests. */
class HeadlessProgressWindow : public ProgressWindow {
public:
    void setCaption(const std::string & caption) override { m_caption = caption; }
    std::string caption() const override { return m_caption; }
    void setPosition(int percent) override { m_position = percent; }
    int position() const override { return m_position; }
    void show() override { m_visible = true; ++showCount; }
    void hide() override { m_visible = false; }
    bool isVisible() const override { return m_visible; }

    int showCount = 0;  ///< how often show() was called

private:
    std::string m_caption;
    int         m_position = 0;
    bool        m_visible = false;
};

#endif // POST_PROCESSOR_CHART_MODEL_PROGRESSWINDOW_H
