#ifndef POST_PROCESSOR_STYLING_PATHELIDING_H
#define POST_PROCESSOR_STYLING_PATHELIDING_H

#include <functional>
#include <string>

/*! Shortens file paths for captions and lists: the leading folders give way
    to "..." one by one until the text fits. */
class PathEliding {
public:
    typedef std::function<int(const std::string &)> TextWidth;

    /*! \a path as it fits into \a maxWidth measured with \a textWidth: the
        whole path; else the root, "..." and the trailing folders that fit
        with the file name ("C:\...\b\file.txt"); else ".../file.txt"; else
        the file name alone, even when it is wider. '/' and '\' both
        separate folders; the path's own separator is kept. */
    static std::string minimizeName(const std::string & path, int maxWidth, const TextWidth & textWidth);
};

#endif // POST_PROCESSOR_STYLING_PATHELIDING_H
