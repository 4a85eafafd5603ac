#ifndef GUI_TRESULTCONV_H
#define GUI_TRESULTCONV_H

#include <string>

#include "base/DllHandler.h"

namespace RESULTCONV {

/*! The binding of the output converter library ("Resultconv.dll", found as
    "libResultconv.so" in the program's folder), loaded at its first use. A
    library without one of its exports is not usable: every call then
    behaves as if loading had failed, and no unbound function is called. */
class TResultconv : public ZBL::DllHandler {
public:
    typedef int (*ShowOutputConverterFunction)(const char * folder);

    /*! An empty name means "Resultconv.dll". Loads nothing. */
    explicit TResultconv(const std::string & fileName = std::string());

    /*! Loads the library (once) and binds "_get_version" and
        "_show_outputConverter". */
    bool load() override;
    /*! "" unless the library is usable. */
    const char * versionText() override;
    /*! Shows the converter's window with \a folder preset; its result (1
        shown, 0 not created), 0 when the library is not usable. */
    int show(const std::string & folder);

private:
    bool usable();

    ShowOutputConverterFunction m_show = nullptr;
};

} // namespace RESULTCONV

#endif // GUI_TRESULTCONV_H
