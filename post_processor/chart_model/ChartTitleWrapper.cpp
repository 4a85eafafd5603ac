/*
 * Takes a detached copy of a chart title's settings and writes it back on request. The constructor
 * fills the fields from the title, Apply sends them the other way, and both assignments build a
 * complete new snapshot first and then swap it in. The fields are listed by hand in the
 * constructor, the copy constructor, swap and Apply, so a new field has to be added to all four.
 * The text changes form on the way: lines are joined into one string for the snapshot and split
 * again by TextLines.
 */
#include "post_processor/chart_model/ChartTitleWrapper.h"

#include <utility>

namespace {

// The last line gets a line break too, which keeps empty lines apart from no lines: one empty line
// becomes "\n", no lines become an empty string, and TextLines restores either.
std::string joinLines(const std::vector<std::string> & lines) {
    std::string text;
    for (const std::string & line : lines)
        text += line + "\n";
    return text;
}

} // namespace

std::vector<std::string> ChartTitleWrapper::TextLines(const std::string & text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // Text after the last line break still forms a line: "a\r\nb" gives "a" and "b". start
        // then lies one past the size, which ends the loop.
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The sub-wrappers get a null pointer when there is no title; the other fields then keep the
// defaults from the class definition.
ChartTitleWrapper::ChartTitleWrapper(const PLATFORM::ChartTitle * title) :
    brush(title ? &title->brush : nullptr),
    font(title ? &title->font : nullptr),
    frame(title ? &title->frame : nullptr),
    gradient(title ? &title->gradient : nullptr),
    shadow(title ? &title->shadow : nullptr)
{
    if (title == nullptr)
        return;
    adjustFrame = title->adjustFrame;
    alignment = title->alignment;
    bevel = static_cast<unsigned char>(title->bevel);
    bevelWidth = title->bevelWidth;
    color = title->color;
    customPosition = title->customPosition;
    left = title->left;
    // A copy of the picture, so that the snapshot does not depend on what later happens to the
    // title's own picture object.
    if (title->picture)
        picture.reset(new PLATFORM::ChartBackImage(*title->picture));
    shapeStyle = static_cast<unsigned char>(title->shapeStyle);
    text = joinLines(title->text);
    textFormat = static_cast<unsigned char>(title->textFormat);
    top = title->top;
    transparency = static_cast<unsigned char>(title->transparency);
    transparent = title->transparent;
    vertMargin = title->vertMargin;
    visible = title->visible;
    roundSize = title->roundSize;
    taken = true;
    shadowColor = title->shadowColor;
    shadowSize = title->shadowSize;
    height = title->height;
    width = title->width;
}

// Written out because the unique_ptr picture rules out the implicit copy; the picture is
// duplicated so that each wrapper owns its own. A field left out of this list would silently take
// its default value in the copy.
ChartTitleWrapper::ChartTitleWrapper(const ChartTitleWrapper & o) :
    adjustFrame(o.adjustFrame), alignment(o.alignment), bevel(o.bevel), bevelWidth(o.bevelWidth), brush(o.brush),
    color(o.color), customPosition(o.customPosition), font(o.font), frame(o.frame), gradient(o.gradient),
    left(o.left), picture(o.picture ? new PLATFORM::ChartBackImage(*o.picture) : nullptr), shadow(o.shadow),
    shapeStyle(o.shapeStyle), text(o.text), textFormat(o.textFormat), top(o.top), transparency(o.transparency),
    transparent(o.transparent), vertMargin(o.vertMargin), visible(o.visible), roundSize(o.roundSize),
    taken(o.taken), shadowColor(o.shadowColor), shadowSize(o.shadowSize), height(o.height), width(o.width)
{
}

// The parameter is already the copy, so if copying throws, this object is unchanged, and
// self-assignment needs no special case. The old contents go away with the parameter.
ChartTitleWrapper & ChartTitleWrapper::operator=(ChartTitleWrapper other) {
    swap(other);
    return *this;
}

ChartTitleWrapper::~ChartTitleWrapper() = default;

// The snapshot is completed before the swap, so an exception while taking it leaves the current
// one as it was.
ChartTitleWrapper & ChartTitleWrapper::operator=(const PLATFORM::ChartTitle & title) {
    ChartTitleWrapper snapshot(&title);
    swap(snapshot);
    return *this;
}

// Both assignments rest on this, so a field missing here would keep its old value after an
// assignment.
void ChartTitleWrapper::swap(ChartTitleWrapper & o) {
    std::swap(adjustFrame, o.adjustFrame);
    std::swap(alignment, o.alignment);
    std::swap(bevel, o.bevel);
    std::swap(bevelWidth, o.bevelWidth);
    brush.swap(o.brush);
    std::swap(color, o.color);
    std::swap(customPosition, o.customPosition);
    font.swap(o.font);
    frame.swap(o.frame);
    gradient.swap(o.gradient);
    std::swap(left, o.left);
    picture.swap(o.picture);
    shadow.swap(o.shadow);
    std::swap(shapeStyle, o.shapeStyle);
    text.swap(o.text);
    std::swap(textFormat, o.textFormat);
    std::swap(top, o.top);
    std::swap(transparency, o.transparency);
    std::swap(transparent, o.transparent);
    std::swap(vertMargin, o.vertMargin);
    std::swap(visible, o.visible);
    std::swap(roundSize, o.roundSize);
    std::swap(taken, o.taken);
    std::swap(shadowColor, o.shadowColor);
    std::swap(shadowSize, o.shadowSize);
    std::swap(height, o.height);
    std::swap(width, o.width);
}

void ChartTitleWrapper::Apply(PLATFORM::ChartTitle * title) const {
    if (title == nullptr)
        return;
    title->adjustFrame = adjustFrame;
    title->alignment = alignment;
    title->bevel = bevel;
    title->bevelWidth = bevelWidth;
    brush.apply(&title->brush);
    title->color = color;
    font.WriteTo(title->font);
    frame.apply(&title->frame);
    gradient.apply(&title->gradient);
    // The title gets its own new copy, so the snapshot stays independent and can be applied again.
    // A snapshot without a picture also removes one the title has received since.
    if (picture)
        title->picture = std::make_shared<PLATFORM::ChartBackImage>(*picture);
    else
        title->picture.reset();
    shadow.apply(&title->shadow);
    title->shapeStyle = shapeStyle;
    title->text = TextLines(text);
    title->textFormat = textFormat;
    title->customPosition = customPosition;
    // Without a custom position the title keeps the top and left it has at this moment; the stored
    // ones are not used.
    if (customPosition) {
        title->top = top;
        title->left = left;
    }
    title->transparency = transparency;
    title->transparent = transparent;
    title->vertMargin = vertMargin;
    title->visible = visible;
    title->roundSize = roundSize;
    title->shadowColor = shadowColor;
    title->shadowSize = shadowSize;
    title->height = height;
    title->width = width;
}
