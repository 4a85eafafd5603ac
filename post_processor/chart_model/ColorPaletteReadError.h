#ifndef POST_PROCESSOR_CHART_MODEL_COLORPALETTEREADERROR_H
#define POST_PROCESSOR_CHART_MODEL_COLORPALETTEREADERROR_H

#include <stdexcept>
#include <string>

/*! A palette block of a chart file that cannot be read. */
class ColorPaletteReadError : public std::logic_error {
public:
    explicit ColorPaletteReadError(const std::string & text) : std::logic_error(text) {}
};

#endif // POST_PROCESSOR_CHART_MODEL_COLORPALETTEREADERROR_H
