/*
 * Raises the errors of the list templates, copies a vector into a numbered list and reads tables
 * of quoted texts from a file. The three error functions must not return: setPointer has no return
 * statement behind its last call to one.
 */
#include "projconv/lib_lists.h"

#include "projconv/lib_text.h"
#include "projconv/lib_vect.h"

namespace projconv {

void listIsNull(const std::string & ctx, const char * function) {
    ProjectConvertError(ctx, function, "List==NULL", nullptr);
}

void listIsEmpty(const std::string & ctx, const std::string & name) {
    ProjectConvertError(ctx, "setPointer():", "List->Num<=0", name);
}

void noListElement(const std::string & ctx, int nr, const std::string & name) {
    ProjectConvertError(ctx, nullptr, libErr(27),
                        cfmt("ListElement %d %s %s", nr, libMsg(11).c_str(), name.c_str()));
}

ListPtr<double> vectorToList(const std::string & ctx, Log log, const DVECTOR & v, const std::string & name) {
    ListPtr<double> list = makeList<double>(name);
    list->SI_Unit = v.SI_Unit;
    list->Unit = v.Unit;
    // With s = 1 and n = 3, x[1] to x[3] become nodes 1, 2 and 3, so the list starts at the
    // vector's first slot.
    for (int i = v.s; i < v.s + v.n; ++i)
        makeNode(ctx, log, list.get(), i, std::make_shared<double>(v.x[static_cast<std::size_t>(i)]));
    return list;
}

void readMessages(const std::string & ctx, Log log, InputFile & f, int count, const std::string & name,
                  MessList & list)
{
    if (!findWord(f, name, nullptr))
        ProjectConvertError(nullptr, "readMessages():", "Cannot find Name in file:", name);
    for (;;) {
        // the next entry starts at "/*="; "};" or the end closes the table
        std::string word;
        bool entry = false;
        // Other words before the next entry are passed over. Messages already in the list stay,
        // since new ones are only appended.
        while (readWordBounded(ctx, log, f, word)) {
            if (word == "/*=") {
                entry = true;
                break;
            }
            if (word == "};")
                break;
        }
        if (!entry)
            return;
        std::vector<std::string> texts;
        for (int i = 0; i < count; ++i)
            texts.push_back(readStdString(f));
        list.push_back(texts);
    }
}

} // namespace projconv
