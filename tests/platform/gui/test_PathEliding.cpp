// Path eliding: leading folders give way to an ellipsis, one unit of width
// per character.

#include <string>

#include <gtest/gtest.h>

#include "platform/gui/PathEliding.h"

// Each width is checked against exact character counts. The full path has 26 characters, so 40
// keeps it whole, while 25 replaces only "home" with the ellipsis. At 12 even the leading slash
// goes, and at 5 the bare file name is returned although its 8 characters are wider than the
// limit.
TEST(PathEliding, LeadingFoldersGiveWayToAnEllipsis) {
    const PathEliding::TextWidth chars = [](const std::string & t) { return int(t.size()); };
    struct Case {
        std::string path;
        int         width;
        std::string shown;
    };
    const Case cases[] = {
        { "/home/anna/charts/wall.k2d", 40, "/home/anna/charts/wall.k2d" },
        { "/home/anna/charts/wall.k2d", 25, "/.../anna/charts/wall.k2d" },
        { "/home/anna/charts/wall.k2d", 20, "/.../charts/wall.k2d" },
        { "/home/anna/charts/wall.k2d", 14, "/.../wall.k2d" },
        { "/home/anna/charts/wall.k2d", 12, ".../wall.k2d" },
        { "/home/anna/charts/wall.k2d", 5, "wall.k2d" },
        { "C:\\data\\run\\out.txt", 18, "C:\\...\\run\\out.txt" },
        { "plain-name.txt", 3, "plain-name.txt" },
    };
    for (const Case & c : cases)
        EXPECT_EQ(PathEliding::minimizeName(c.path, c.width, chars), c.shown) << c.path << " in " << c.width;
}
