#ifndef POST_PROCESSOR_DATA_DATACREATORBASE_H
#define POST_PROCESSOR_DATA_DATACREATORBASE_H

#include <string>
#include <utility>
#include <vector>

#include "post_processor/data/DimOutpCreatorBase.h"

namespace morvena_data {

/*! Base of the creators that build their data set from other data sets,
    their parents (creator kind 3, "FromData"): cuts, operators, joins and
    model-based series.

    The creator is registered among the dependents of the creator of every
    parent it holds (one registration per non-null entry of the list), and
    only of those: every change of the list goes through bindParents(). When
    a parent's creator goes (the parent data set is deleted or gets another
    creator) clearParents() empties the list and lets go of the remaining
    parents too; the creator then reports status 2 ("No parents for data
    set") until reconnectParents() or findParents() binds it again. So no
    creator ever keeps a pointer to a parent or a dependent that is gone.

    Single-parent creators keep the id of their parent (parentId, -1 while
    not known): it is what survives the binary form. Their binary form
    starts, after the type signature and the data set's kind, with the
    parent count and the ids (the stored id when the list is empty).
*/
class DataCreatorBase : public DimOutpCreatorBase {
public:
    /*! Unbound: no parents. */
    explicit DataCreatorBase(DimOutp * data);
    /*! The given parents (null entries kept), registered with the creator
        of each non-null one. */
    DataCreatorBase(DimOutp * data, const DimOutp * parent);
    DataCreatorBase(DimOutp * data, const DimOutp * parent1, const DimOutp * parent2);
    DataCreatorBase(DimOutp * data, const std::vector<const DimOutp *> & parents);
    /*! Unregisters from the creators of all parents. */
    ~DataCreatorBase() override;

    int creatorKind() const override { return 3; }
    int fileKind() const override { return 0; }
    int arrayKind() const override { return 0; }
    /*! A parent's creator is gone: empties the list and unregisters from the
        creators of the other parents. */
    void clearParents() override;
    /*! 2 without parents; otherwise, in list order, 3 at a null entry and 1
        at a parent whose creator reports 1; else 0. */
    int updateStatus() const override;

    /*! The list is not empty and holds no null entry. */
    virtual bool parentsValid() const;
    /*! Binds the parents again after data sets were read from a buffer:
        \a data holds all data sets now present, \a idPairs maps every stored
        id (first) to the id of the re-read data set (second). False, and
        nothing changed, when a parent is not found. */
    virtual bool reconnectParents(std::vector<DimOutp *> data, const std::vector<std::pair<int, int>> & idPairs) = 0;
    /*! Binds the parents by their stored ids from \a data (registered with
        their creators, like reconnectParents()). */
    virtual bool findParents(std::vector<DimOutp *> data) = 0;

    const std::vector<const DimOutp *> & parents() const { return m_parents; }

protected:
    /*! Replaces the list: unregisters from the creators of the old entries,
        then registers with those of the new non-null ones. */
    void bindParents(std::vector<const DimOutp *> parents);

    /*! Single-parent rules. reconnectParent(): \a parentId translated
        through \a idPairs, the first data set of class \a T with the new id
        bound; findParent(): a first entry with the id \a parentId is kept,
        otherwise the first non-null data set with that id (any class) is
        bound; a data set that would close a cycle of parent links is not
        (findParentData()). */
    template <typename T>
    bool reconnectParent(const std::vector<DimOutp *> & data, const std::vector<std::pair<int, int>> & idPairs,
                         int parentId) {
        int newId;
        if (!translateId(idPairs, parentId, newId))
            return false;
        const DimOutp * found = findData<T>(data, newId);
        if (found == nullptr)
            return false;
        bindParents({found});
        return true;
    }
    bool findParent(const std::vector<DimOutp *> & data, int parentId);
    /*! Two-parent rules. reconnectParents(): both stored ids translated
        through \a idPairs, both time series found (else false, nothing
        changed), bound, and their ids stored in \a parentId1 and
        \a parentId2. findParents(): a list whose first two entries have
        the ids is kept; otherwise the first parent is looked up (unless
        the list holds just one, which is kept), then the second, both by
        findParentData(); a first parent found stays bound when the second
        is missing. */
    bool reconnectTwoParents(const std::vector<DimOutp *> & data, const std::vector<std::pair<int, int>> & idPairs,
                             int & parentId1, int & parentId2);
    bool findTwoParents(const std::vector<DimOutp *> & data, int parentId1, int parentId2);

    /*! Appends the parent count and ids: those of the list, or \a storedIds
        when the list is empty. Throws std::logic_error \a nullText at a null
        entry. */
    void serializeParentIds(std::string & buffer, const std::vector<int> & storedIds,
                            const std::string & nullText) const;
    /*! Appends the creator header, then the parent ids as
        serializeParentIds() does; at a null entry it throws before
        \a buffer is touched. */
    void serializeHeaderAndParentIds(std::string & buffer, const std::vector<int> & storedIds,
                                     const std::string & nullText) const;
    /*! The id of entry \a i, -1 when there is none or it is null. */
    int parentIdAt(std::size_t i) const;
    /*! The single parent (the last entry), null when the list is empty. */
    const DimOutp * lastParent() const { return m_parents.empty() ? nullptr : m_parents.back(); }
    /*! The single parent (the last entry) as class \a P; null with
        \a noParentText in \a message when the list is empty, with
        \a wrongClassText when the parent is of another class. */
    template <typename P>
    const P * typedParent(std::string & message, const char * noParentText, const char * wrongClassText) const {
        if (parents().empty()) {
            message = noParentText;
            return nullptr;
        }
        const P * parent = dynamic_cast<const P *>(lastParent());
        if (parent == nullptr)
            message = wrongClassText;
        return parent;
    }
    /*! The data set this creator fills as class \a R; null with
        \a wrongClassText in \a message when it is of another class. */
    template <typename R>
    R * typedData(std::string & message, const char * wrongClassText) const {
        R * result = dynamic_cast<R *>(data());
        if (result == nullptr)
            message = wrongClassText;
        return result;
    }
    /*! Runs update() of the creator of every non-null parent, with a local
        text; results dropped. */
    void updateParents(clib::Notification * notification) const;

    /*! The first non-null data set with id \a id that can be a parent of
        this creator's data set; null when there is none, or when it is the
        data set itself or one derived from it (a cycle of parent links
        would make every update endless). */
    const DimOutp * findParentData(const std::vector<DimOutp *> & data, int id) const;

    static bool translateId(const std::vector<std::pair<int, int>> & idPairs, int storedId, int & newId);
    /*! The first non-null data set of class \a T with id \a id. */
    template <typename T>
    static const T * findData(const std::vector<DimOutp *> & data, int id) {
        for (DimOutp * d : data) {
            const T * typed = dynamic_cast<const T *>(d);
            if (typed != nullptr && typed->id() == id)
                return typed;
        }
        return nullptr;
    }

private:
    std::vector<const DimOutp *> m_parents;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_DATACREATORBASE_H
