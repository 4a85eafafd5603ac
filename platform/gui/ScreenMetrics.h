#ifndef PLATFORM_GUI_SCREENMETRICS_H
#define PLATFORM_GUI_SCREENMETRICS_H

namespace PLATFORM {

/*! Size and resolution of the primary screen, in pixels. */
struct ScreenInfo {
    int width = 0;
    int height = 0;
    int workAreaBottom = 0;     ///< first pixel row below the usable area (above task bars)
    int dpi = 96;               ///< logical dots per inch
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
