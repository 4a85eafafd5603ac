#ifndef TESTS_PROJCONV_PROJCONVLIBRARY_H
#define TESTS_PROJCONV_PROJCONVLIBRARY_H

// The built converter library as the main program loads it, and the part
// files of the fixture's old project.

#include <string>

#include "base/DllHandler.h"

namespace projconv_test {

const std::string LIBRARY_DIR = PROJCONV_LIBRARY_DIR;

/*! The part files of the fixture's old project. */
const char * const PART_FILES[] = { "old.qpj", "init.txt", "mat.txt", "conditions.txt", "outp.txt", "disc.txt" };

/*! Binds the built library by the name the main program uses. */
class ProjconvBinding : public ZBL::DllHandler {
public:
    typedef bool (*ConvertFunction)(const char *, const char *);
    typedef const char * (*ErrorFunction)();

    ProjconvBinding() : DllHandler(LIBRARY_DIR + "/Projconv.dll") {}
    bool load() override {
        if (!DllHandler::load())
            return false;
        convert = reinterpret_cast<ConvertFunction>(symbol("_convert_project"));
        errorMessage = reinterpret_cast<ErrorFunction>(symbol("_get_error_msg"));
        return convert != nullptr && errorMessage != nullptr;
    }
    ConvertFunction convert = nullptr;
    ErrorFunction   errorMessage = nullptr;
};

} // namespace projconv_test

#endif // TESTS_PROJCONV_PROJCONVLIBRARY_H
