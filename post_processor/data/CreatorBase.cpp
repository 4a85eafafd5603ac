/*
 * Keeps the list of creators that depend on a creator, and turns kind and status numbers into
 * bytes and texts. A dependent hears through clearParents() that a parent is gone, either when the
 * parent is destroyed or when it is removed from the list. In both cases the list is changed
 * before the call, because the call may come back to this object.
 */
#include "post_processor/data/CreatorBase.h"

#include <algorithm>

#include "post_processor/data/BinaryBuffer.h"

namespace morvena_data {

CreatorBase::~CreatorBase() {
    // The list is taken out first: a dependent that lets go of its other
    // parents from clearParents() may call removeDependent() on this one.
    std::vector<CreatorBase *> dependents;
    dependents.swap(m_dependents);
    for (CreatorBase * dependent : dependents)
        dependent->clearParents();
}

void CreatorBase::removeDependent(CreatorBase * dependent) {
    const auto it = std::find(m_dependents.begin(), m_dependents.end(), dependent);
    // A creator that is not registered is left alone; its clearParents() is not called.
    if (it == m_dependents.end())
        return;
    // erased before the call, so that a dependent that unregisters itself
    // from clearParents() finds a consistent list
    m_dependents.erase(it);
    dependent->clearParents();
}

void CreatorBase::addDependent(CreatorBase * dependent) {
    // The pointer is not owned, so a dependent must be off this list before it is destroyed. One
    // added twice needs two removals.
    m_dependents.push_back(dependent);
}

std::string & CreatorBase::typeSignature(std::string & buffer) const {
    // Each kind is cut to one byte and read back as signed, so only kinds up to 127 survive the
    // round trip.
    binary_buffer::appendByte(buffer, static_cast<unsigned char>(creatorKind()));
    binary_buffer::appendByte(buffer, static_cast<unsigned char>(fileKind()));
    binary_buffer::appendByte(buffer, static_cast<unsigned char>(dataKind()));
    binary_buffer::appendByte(buffer, static_cast<unsigned char>(arrayKind()));
    return buffer;
}

namespace {

std::string textOf(int value, const std::vector<const char *> & texts, const char * other) {
    // The range is tested before the list is indexed; a null entry marks a number without a text.
    return value >= 0 && value < static_cast<int>(texts.size()) && texts[value] != nullptr ? texts[value] : other;
}

} // namespace

std::string creatorKindText(int kind) {
    return textOf(kind, {"None", "ReadFromFile", "Calculated", "FromData"}, "None");
}

std::string fileKindText(int kind) {
    return textOf(kind, {"NoFile", "Morvena4", "Morvena5", "Climate Morvena4", "Climate Morvena5", "Morvena6"},
                  "NoFile");
}

std::string dataKindText(int kind) {
    // The null entry keeps the later texts at their numbers: 5 gives "NoData", 6 gives
    // "OperateMultiple2D".
    return textOf(kind, {"NoData", "CutFrom2D", "CutFrom3D", "CutFrom4D", "JoinTwo2D", nullptr,
                         "OperateMultiple2D", "CalcFrom2D", "Cut3DFrom3D", "MouldViitanen", "CalcOne2D"},
                  "NoData");
}

std::string arrayKindText(int kind) {
    return textOf(kind, {nullptr, "xyVector", "undefined Array"}, "NoData");
}

std::string updateStatusText(int status) {
    return textOf(status, {"No Update necessary", "Update possible", "No parents for data set",
                           "One ore more parents not valid", "Undetermined update status"},
                  "Update status not valid");
}

bool isTrue(int flag) {
    return flag != 0;
}

} // namespace morvena_data
