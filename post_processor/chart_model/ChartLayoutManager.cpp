/*
 * Keeps a list of named chart layouts and moves it between charts, a settings store and a stream.
 * Each entry pairs a layout (first) with its name (second), and lookups by name go through find,
 * which returns the earliest match. ReadFromRegistry replaces the list, whereas Read appends to it
 * and Merge adds only looks not yet held. In the settings store a layout takes two values, its
 * size and its bytes, whose agreement shows that the write was completed.
 */
#include "post_processor/chart_model/ChartLayoutManager.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/gui/SettingsStore.h"
#include "post_processor/chart_model/StringReadError.h"
#include "post_processor/data/BinaryBuffer.h"

using namespace binary_buffer;

namespace {

const std::string SIZE_SUFFIX = "_Size";
const std::string VALUES_SUFFIX = "_Values";

std::string layoutsKey(const std::string & key) {
    return key + "\\Layouts";
}

bool endsWith(const std::string & text, const std::string & suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

/*! The smallest layout record: version, six axes of two empty fonts and
    two sizes (version 0 and 1), the title font, margins and window size. */
const std::int64_t MIN_LAYOUT_BYTES = 4 + 6 * (21 + 21 + 8) + 21 + 16 + 8;

} // namespace

const ChartLayoutManager::Entry * ChartLayoutManager::find(const std::string & name) const {
    // The pointer goes into m_layouts, so it holds only until the list next changes.
    auto it = std::find_if(m_layouts.begin(), m_layouts.end(), [&](const Entry & e) { return e.second == name; });
    return it == m_layouts.end() ? nullptr : &*it;
}

bool ChartLayoutManager::ReadFromRegistry(const PLATFORM::SettingsStore & store, const std::string & key) {
    const std::string sub = layoutsKey(key);
    if (!store.keyExists(sub))
        return false;
    const std::vector<std::string> names = store.valueNames(sub);
    // Every size needs its record; a record without its size is the trace of
    // an interrupted write and is passed over.
    std::vector<std::string> layoutNames;
    for (const std::string & valueName : names) {
        if (!endsWith(valueName, SIZE_SUFFIX))
            continue;
        // Only the last suffix is cut off: Report_Size belongs to Report, and a layout named
        // A_Size is found through A_Size_Size.
        const std::string name = valueName.substr(0, valueName.size() - SIZE_SUFFIX.size());
        if (store.valueType(sub, valueName) != PLATFORM::SettingsStore::ValueType::Integer ||
            store.valueType(sub, name + VALUES_SUFFIX) != PLATFORM::SettingsStore::ValueType::Binary)
            return false;
        layoutNames.push_back(name);
    }
    // All value types have been checked by now, so a wrong type leaves the held layouts alone. A
    // failure from here on leaves just the layouts read before it.
    m_layouts.clear();
    for (const std::string & name : layoutNames) {
        const std::int32_t size = store.readInteger(sub, name + SIZE_SUFFIX);
        const std::vector<std::uint8_t> bytes = store.readBinary(sub, name + VALUES_SUFFIX);
        // The sign is tested before the cast, which would turn a negative size into a huge one.
        if (size < 0 || static_cast<std::size_t>(size) != bytes.size())
            return false;
        std::istringstream record(std::string(bytes.begin(), bytes.end()));
        ChartLayout layout;
        try {
            layout.Read(record);
        }
        catch (std::exception &) {
            return false;
        }
        m_layouts.emplace_back(layout, name);
    }
    return true;
}

bool ChartLayoutManager::WriteToRegistry(PLATFORM::SettingsStore & store, const std::string & key) const {
    const std::string sub = layoutsKey(key);
    try {
        store.createKey(sub);
        std::set<std::string> written;
        for (const Entry & entry : m_layouts) {
            std::ostringstream record;
            entry.first.Write(record);
            const std::string bytes = record.str();
            // The record first: a size that does not match it makes a reader stop there.
            store.writeBinary(sub, entry.second + VALUES_SUFFIX, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
            store.writeInteger(sub, entry.second + SIZE_SUFFIX, static_cast<std::int32_t>(bytes.size()));
            // Both value names are noted for the cleanup below, which deletes every other value
            // under the key. Nothing but layouts may therefore be kept there.
            written.insert(entry.second + VALUES_SUFFIX);
            written.insert(entry.second + SIZE_SUFFIX);
        }
        // Only now remove what belongs to layouts no longer held.
        for (const std::string & valueName : store.valueNames(sub))
            if (written.count(valueName) == 0)
                store.deleteValue(sub, valueName);
    }
    catch (std::exception &) {
        // An exception while writing skips the cleanup, so values of layouts no longer held may
        // remain beside the new ones.
        return false;
    }
    return true;
}

void ChartLayoutManager::Write(std::ostream & stream) const {
    // This is the version of the list; each layout writes its own version word as well.
    writeInt32(stream, 1);
    writeInt32(stream, static_cast<std::int32_t>(m_layouts.size()));
    for (const Entry & entry : m_layouts) {
        entry.first.Write(stream);
        writeInt32(stream, static_cast<std::int32_t>(entry.second.size()));
        stream.write(entry.second.data(), static_cast<std::streamsize>(entry.second.size()));
    }
}

void ChartLayoutManager::Read(std::istream & stream) {
    const char * const invalid = "This is not a valid Kurvex layout file";
    std::int32_t version = 0;
    std::uint32_t count = 0;
    std::int32_t n = 0;
    if (!readInt32(stream, version) || !readInt32(stream, n))
        throw std::logic_error(invalid);
    // As an unsigned number a count of -1 becomes 4294967295, far more layouts than the remaining
    // bytes could hold.
    count = static_cast<std::uint32_t>(n);
    // Each entry needs at least 349 bytes for the layout and 4 for the length of its name, 353
    // together. Checking this first keeps a damaged count from starting a long loop.
    if (!countFits(stream, count, MIN_LAYOUT_BYTES + 4))
        throw std::logic_error(invalid);
    std::vector<Entry> read;
    for (std::uint32_t i = 0; i < count; ++i) {
        ChartLayout layout;
        layout.Read(stream);
        std::int32_t length = 0;
        if (!readInt32(stream, length))
            throw std::logic_error(invalid);
        // The length is checked before the string is allocated. A bad length has its own exception
        // type, while a stream that ends early gives the general layout error.
        if (length < 0 || length > MAX_NAME_LENGTH || !countFits(stream, length, 1))
            throw StringReadError("Wrong stringsize");
        std::string name(static_cast<std::size_t>(length), '\0');
        // An empty name has no bytes to read, so the stream is left alone.
        if (length > 0 && !stream.read(&name[0], length))
            throw std::logic_error(invalid);
        read.emplace_back(layout, name);
    }
    // The held list changes only after the whole stream was read. Names are not compared here, so
    // of two equal names the lookups find the one held earlier.
    m_layouts.insert(m_layouts.end(), read.begin(), read.end());
}

int ChartLayoutManager::GetLayoutNames(std::vector<std::string> & names) const {
    names.clear();
    for (const Entry & entry : m_layouts)
        names.push_back(entry.second);
    return static_cast<int>(names.size());
}

void ChartLayoutManager::StoreLayout(const std::string & name, const PLATFORM::ChartModel & chart) {
    // The cast only takes off the const that find adds; the list itself may be changed in this
    // method.
    Entry * entry = const_cast<Entry *>(find(name));
    if (entry == nullptr) {
        m_layouts.emplace_back(ChartLayout(), name);
        // The pointer is taken after the append, which may have moved the entries.
        entry = &m_layouts.back();
    }
    // An existing entry is refilled in place and keeps its position in the list.
    entry->first.ReadFrom(chart);
}

bool ChartLayoutManager::ApplyLayout(const std::string & name, PLATFORM::ChartModel & chart) const {
    const Entry * entry = find(name);
    if (entry == nullptr)
        return false;
    entry->first.WriteTo(chart);
    return true;
}

bool ChartLayoutManager::GetLayout(const std::string & name, ChartLayout & layout) const {
    const Entry * entry = find(name);
    if (entry == nullptr)
        return false;
    layout = entry->first;
    return true;
}

std::string ChartLayoutManager::FindLayoutName(const ChartLayout & layout) const {
    // Compares looks, not names; of several equal layouts the first one gives its name.
    for (const Entry & entry : m_layouts)
        if (entry.first == layout)
            return entry.second;
    return std::string();
}

void ChartLayoutManager::Merge(const ChartLayoutManager & other) {
    for (const Entry & entry : other.m_layouts) {
        // Entries added earlier in this loop are compared as well, so a look that other holds
        // twice comes in once. Merging a manager with itself adds nothing, because each entry
        // finds itself, and the list being walked does not grow.
        if (std::any_of(m_layouts.begin(), m_layouts.end(), [&](const Entry & e) { return e.first == entry.first; }))
            continue;
        std::string name = entry.second;
        // The number is put after the original name each time: if Report and Report1 are taken,
        // the result is Report2, not Report12.
        for (int n = 1; hasName(name); ++n)
            name = entry.second + std::to_string(n);
        m_layouts.emplace_back(entry.first, name);
    }
}
