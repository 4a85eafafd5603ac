#ifndef POST_PROCESSOR_DATA_CREATORBASE_H
#define POST_PROCESSOR_DATA_CREATORBASE_H

#include <string>
#include <vector>

#include "post_processor/data/Notification.h"

class DimOutp;

namespace morvena_data {

/*! How a data set was made, and how it is made again.

    Every data set owns exactly one creator. A creator of a file-read data
    set re-reads its file, a calculated one holds the arrays it was filled
    from, a data creator holds the data sets it was derived from. Creators
    form a dependency graph: each keeps the creators registered as depending
    on it (not owned), and tells each of them clearParents() when it goes.

    Kinds (creatorKind): 0 none, 1 file, 2 calculated, 3 from data; file
    kinds 1-5, data kinds 1-10 and array kinds 1-2 name the concrete class.

    Binary form (serialize() appends it to a byte buffer): the type
    signature (four bytes creatorKind, fileKind, dataKind, arrayKind), for
    every creator below DimOutpCreatorBase one byte with the data set's
    kind, then the class's body. createCreator() reads it back.
*/
class CreatorBase {
public:
    CreatorBase() = default;
    CreatorBase(const CreatorBase &) = delete;
    CreatorBase & operator=(const CreatorBase &) = delete;
    /*! Calls clearParents() of every dependent, in list order. */
    virtual ~CreatorBase();

    virtual int creatorKind() const { return 0; }
    /*! Finds the first entry \a dependent; when found removes that entry
        and then calls its clearParents(). */
    void removeDependent(CreatorBase * dependent);
    /*! Appends \a dependent (no test for duplicates). */
    void addDependent(CreatorBase * dependent);
    /*! Rebuilds the data set; false with a text in \a message on failure.
        \a notification (may be null) receives progress. */
    virtual bool update(std::string & message, clib::Notification * notification) = 0;
    virtual std::string description() const = 0;
    /*! A new creator of the same class and settings for the same data set;
        the caller owns it. */
    virtual CreatorBase * clone() const = 0;
    virtual int fileKind() const = 0;
    virtual int dataKind() const = 0;
    virtual int arrayKind() const = 0;
    /*! A parent is gone: data creators empty their parents list. */
    virtual void clearParents() = 0;
    /*! Appends the binary form to \a buffer and returns it. */
    virtual std::string & serialize(std::string & buffer) const = 0;
    /*! 0 current, 1 update possible, 2 no parents, 3 a parent not valid,
        4 undetermined (see updateStatusText()). */
    virtual int updateStatus() const = 0;
    /*! A new creator of the same class and settings bound to \a data; the
        caller owns it. Data sets use it when they are copied. Throws
        std::logic_error when \a data is not of the class this creator
        fills. */
    virtual CreatorBase * cloneForDataSet(DimOutp * data) const = 0;

    /*! Appends the four kind bytes. */
    std::string & typeSignature(std::string & buffer) const;
    const std::vector<CreatorBase *> & dependents() const { return m_dependents; }

private:
    std::vector<CreatorBase *> m_dependents;
};

/*! Texts of the kind numbers and of the update status. */
std::string creatorKindText(int kind);
std::string fileKindText(int kind);
std::string dataKindText(int kind);
std::string arrayKindText(int kind);
std::string updateStatusText(int status);
bool isTrue(int flag);

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_CREATORBASE_H
