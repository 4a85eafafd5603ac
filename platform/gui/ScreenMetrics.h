#ifndef PLATFORM_GUI_SCREENMETRICS_H
#define PLATFORM_GUI_SCREENMETRICS_H

namespace PLATFORM {

/*! Size and resolution of the primary screen, in pixels. */
struct ScreenInfo {
    int width = 0;
    int height = 0;
    int workAreaBottom = 0;     ///< first pixel row below the usable area (above task bars)
    int dpi = 96;               ///< logical dots per inch
    /// the desktop over all screens (right and bottom exclusive); an empty
    /// one (the default) means the primary screen alone, from (0, 0)
    int desktopLeft = 0;
    int desktopTop = 0;
    int desktopRight = 0;
    int desktopBottom = 0;
};

/*! Where the screen's measures come from. */
class ScreenMetrics {
public:
    virtual ~ScreenMetrics() = default;
    virtual ScreenInfo screen() const = 0;
};

/*! The primary screen as Qt reports it. */
class QtScreenMetrics : public ScreenMetrics {
public:
    ScreenInfo screen() const override;
};

/*! Fixed measures for tests. */
class FixedScreenMetrics : public ScreenMetrics {
public:
    explicit FixedScreenMetrics(const ScreenInfo & info) : info(info) {}
    ScreenInfo screen() const override { return info; }
    ScreenInfo info;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_SCREENMETRICS_H
