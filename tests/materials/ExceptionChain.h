#ifndef TESTS_MATERIALS_EXCEPTIONCHAIN_H
#define TESTS_MATERIALS_EXCEPTIONCHAIN_H

#include <string>
#include <vector>

#include "base/Exception.h"

/*! The texts of an exception chain, oldest first. */
inline std::vector<std::string> chain(const ZBL::Exception & ex) {
    std::vector<std::string> texts;
    for (const auto & m : ex.messages())
        texts.push_back(m.text);
    return texts;
}

#endif // TESTS_MATERIALS_EXCEPTIONCHAIN_H
