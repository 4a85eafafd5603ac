#ifndef PROJCONV_LIB_LISTS_H
#define PROJCONV_LIB_LISTS_H

// Named, doubly linked lists of numbered nodes, the generic readers that
// fill a list from an old file entry by entry, and the reading of the
// multilingual message tables.
//
// Numbering: appending with number 0 gives the next number (Num); a list
// takes its FirstNr from the first node appended to it; a node given a
// number below Num + FirstNr is inserted at that number and the whole list
// is renumbered from FirstNr; a larger number is kept as it is (a gap).
// Nodes share their elements (std::shared_ptr): an element lives as long as
// a list or another owner holds it.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "projconv/lib_error.h"
#include "projconv/lib_files.h"
#include "projconv/lib_read.h"

namespace projconv {

struct ENVIRE;
struct ProjectData;
struct DVECTOR;

template <typename T>
struct ListNode {
    int                 Nr = 0;
    ListNode *          Prev = nullptr;
    ListNode *          Next = nullptr;
    std::shared_ptr<T>  Data;
};

template <typename T>
struct List {
    int             Num = 0;
    std::string     Name;
    ListNode<T> *   Head = nullptr;
    ListNode<T> *   Tail = nullptr;
    ENVIRE *        Envire = nullptr;   ///< For element readers; not used by the list.
    ProjectData *   Project = nullptr;  ///< For element readers; not used by the list.
    std::string     Unit;               ///< Unit the values are shown in.
    std::string     SI_Unit;            ///< Unit the values are held in.
    int             FirstNr = 0;

    List() = default;
    List(const List &) = delete;
    List & operator=(const List &) = delete;
    ~List() {
        for (ListNode<T> * p = Head; p != nullptr;) {
            ListNode<T> * next = p->Next;
            delete p;
            p = next;
        }
    }
};

template <typename T>
using ListPtr = std::unique_ptr<List<T>>;

/*! Reads one element into the (zeroed) element given; non-zero when it read one. */
template <typename T>
using ElementReader = std::function<int(List<T> &, InputFile &, T &)>;

// Errors of the list operations (raised with the caller's context).
[[noreturn]] void listIsNull(const std::string & ctx, const char * function);
[[noreturn]] void listIsEmpty(const std::string & ctx, const std::string & name);
[[noreturn]] void noListElement(const std::string & ctx, int nr, const std::string & name);

template <typename T>
ListPtr<T> makeList(const std::string & name, ENVIRE * envire = nullptr, ProjectData * project = nullptr) {
    ListPtr<T> list(new List<T>);
    list->Name = name;
    list->Envire = envire;
    list->Project = project;
    return list;
}

template <typename T>
void reNumberNodes(const std::string & ctx, Log, List<T> * list) {
    if (list == nullptr)
        listIsNull(ctx, "reNumberNodes():");
    int nr = list->FirstNr;
    for (ListNode<T> * p = list->Head; p != nullptr; p = p->Next)
        p->Nr = nr++;
}

template <typename T>
ListNode<T> * setPointer(const std::string & ctx, Log, List<T> * list, int nr) {
    if (list == nullptr)
        listIsNull(ctx, "setPointer():");
    if (list->Num <= 0)
        listIsEmpty(ctx, list->Name);
    for (ListNode<T> * p = list->Head; p != nullptr; p = p->Next)
        if (p->Nr == nr)
            return p;
    noListElement(ctx, nr, list->Name);
}

template <typename T>
std::shared_ptr<T> getNodeData(const std::string & ctx, Log log, List<T> * list, int nr) {
    return setPointer(ctx, log, list, nr)->Data;
}

template <typename T>
void appendNode(List<T> & list, ListNode<T> * node) {
    node->Prev = list.Tail;
    node->Next = nullptr;
    if (list.Head != nullptr)
        list.Tail->Next = node;
    else {
        list.Head = node;
        list.FirstNr = node->Nr;
    }
    list.Tail = node;
}

template <typename T>
void insertNode(const std::string & ctx, Log log, List<T> & list, ListNode<T> * node, int nr) {
    if (nr == list.FirstNr || list.Head == nullptr) {
        node->Prev = nullptr;
        node->Next = list.Head;
        if (list.Head != nullptr)
            list.Head->Prev = node;
        else
            list.Tail = node;
        list.Head = node;
    }
    else {
        ListNode<T> * before = setPointer(ctx, log, &list, nr - 1);
        node->Prev = before;
        node->Next = before->Next;
        if (before->Next != nullptr)
            before->Next->Prev = node;
        else
            list.Tail = node;
        before->Next = node;
    }
    reNumberNodes(ctx, log, &list);
}

/*! A new node for \a data with number \a nr (0: the next number). */
template <typename T>
ListNode<T> * makeNode(const std::string & ctx, Log log, List<T> * list, int nr, std::shared_ptr<T> data) {
    if (list == nullptr)
        listIsNull(ctx, "makeNode():");
    ListNode<T> * node = new ListNode<T>;
    node->Data = std::move(data);
    node->Nr = nr != 0 ? nr : list->Num;
    if (list->Head != nullptr && node->Nr < list->Num + list->FirstNr) {
        try {
            insertNode(ctx, log, *list, node, node->Nr);
        }
        catch (...) {
            delete node;
            throw;
        }
    }
    else
        appendNode(*list, node);
    ++list->Num;
    return node;
}

template <typename T>
void unlinkNode(const std::string & ctx, Log log, List<T> & list, ListNode<T> * node, bool renumber) {
    if (node == list.Head) {
        list.Head = node->Next;
        if (list.Head != nullptr)
            list.Head->Prev = nullptr;
        else
            list.Tail = nullptr;
    }
    else if (node == list.Tail) {
        list.Tail = node->Prev;
        list.Tail->Next = nullptr;
        return;
    }
    else {
        node->Prev->Next = node->Next;
        node->Next->Prev = node->Prev;
    }
    if (renumber)
        reNumberNodes(ctx, log, &list);
}

/*! Takes \a node out of \a list and deletes it (its element goes when no
    other owner holds it); \a node becomes null. */
template <typename T>
int deleteNode(const std::string & ctx, Log log, List<T> * list, ListNode<T> *& node, bool renumber) {
    if (list == nullptr || node == nullptr)
        return 0;
    if (list->Head == list->Tail) {
        list->Head = list->Tail = nullptr;
        list->Num = 0;
    }
    else {
        unlinkNode(ctx, log, *list, node, renumber);
        --list->Num;
    }
    delete node;
    node = nullptr;
    return 0;
}

template <typename T>
int clearList(const std::string & ctx, Log log, List<T> * list) {
    if (list == nullptr)
        return 0;
    for (ListNode<T> * p = list->Head; p != nullptr;) {
        ListNode<T> * node = p;
        p = p->Next;
        deleteNode(ctx, log, list, node, false);
    }
    return 0;
}

/*! A new element read by \a reader, or by the entry reader chosen by the
    element type (int, double, a line of text, a PARAMETER) at the current
    position; null at the end of the list. */
template <typename T>
std::shared_ptr<T> readListElement(const std::string & ctx, Log log, List<T> * list,
                                   const ElementReader<T> & reader, InputFile & f, const std::string & label)
{
    if (list == nullptr)
        ProjectConvertError(ctx, nullptr, libErr(1), libErr(39));
    std::shared_ptr<T> element = std::make_shared<T>();
    int got = 0;
    if (reader)
        got = reader(*list, f, *element);
    else if constexpr (std::is_same<T, int>::value)
        got = readInts(ctx, log, 0, f, label, 1, element.get());
    else if constexpr (std::is_same<T, double>::value)
        got = readDoubles(ctx, log, 0, f, label, 1, element.get());
    else if constexpr (std::is_same<T, std::string>::value)
        got = readLine(ctx, log, 0, f, label, *element, nullptr);
    else if constexpr (std::is_same<T, PARAMETER>::value)
        got = readParameter(ctx, log, 0, f, label, nullptr, 1, element.get(), 0, 0.0, 0, 0.0);
    else
        ProjectConvertError(ctx, nullptr, libErr(1), "Size=" + std::to_string(sizeof(T)));
    return got ? element : nullptr;
}

/*! Fills \a list (made, named after \a name, when null) with the elements
    that follow the entry \a name (none: at the current position), after
    skipping \a skip lines. */
template <typename T>
List<T> * readList(const std::string & ctx, Log log, ListPtr<T> & list, const ElementReader<T> & reader,
                   int mode, InputFile & f, const std::string & name, int skip,
                   ENVIRE * envire = nullptr, ProjectData * project = nullptr, int nodeNr = 0)
{
    std::string label;
    if (!list) {
        list = makeList<T>(name.empty() ? "NULL" : name, envire, project);
        label = list->Name;
    }
    if (!name.empty()) {
        if (!findKeyWord(ctx, log, mode, f, name, nullptr))
            return list.get();
        skipLines(f, skip);
    }
    while (std::shared_ptr<T> e = readListElement(ctx, log, list.get(), reader, f, label == "NULL" ? "" : label))
        makeNode(ctx, log, list.get(), nodeNr, std::move(e));
    return list.get();
}

/*! As readList over keyword alternatives; the list becomes null when the
    entry is found and no element follows it. */
template <typename T>
List<T> * readListM(const std::string & ctx, Log log, ListPtr<T> & list, const ElementReader<T> & reader,
                    int mode, InputFile & f, int lang, const Keys & names, int skip,
                    ENVIRE * envire = nullptr, ProjectData * project = nullptr, int nodeNr = 0)
{
    std::string label;
    if (!list) {
        const std::string & name = (lang >= 0 && static_cast<std::size_t>(lang) < names.size())
            ? names[static_cast<std::size_t>(lang)] : names.at(0);
        list = makeList<T>(name, envire, project);
        label = name;
    }
    if (!findKeyWordM(ctx, log, mode, f, lang, names, nullptr))
        return list.get();
    skipLines(f, skip);
    int read = 0;
    while (std::shared_ptr<T> e = readListElement(ctx, log, list.get(), reader, f, std::string())) {
        makeNode(ctx, log, list.get(), nodeNr, std::move(e));
        ++read;
    }
    if (read == 0)
        list.reset();
    return list.get();
}

/*! A list of the values of \a v, numbered by their slots. */
ListPtr<double> vectorToList(const std::string & ctx, Log log, const DVECTOR & v, const std::string & name);

/*! Appends to \a list the entries of the table \a name of \a f: each entry
    starts with the word "slash-star-equals" and holds \a count quoted texts;
    the word "};" ends the table. */
void readMessages(const std::string & ctx, Log log, InputFile & f, int count, const std::string & name,
                  MessList & list);

} // namespace projconv

#endif // PROJCONV_LIB_LISTS_H
