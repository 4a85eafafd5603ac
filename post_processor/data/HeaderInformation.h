#ifndef POST_PROCESSOR_DATA_HEADERINFORMATION_H
#define POST_PROCESSOR_DATA_HEADERINFORMATION_H

#include <cstdint>

class DimHeader;

/*! Tells a data set's deserialize() whether its version and header are
    still to be read from the buffer (the default) or have been read by the
    caller already, who then gives the version and the header.
*/
class HeaderInformation {
public:
    HeaderInformation() = default;
    HeaderInformation(std::int32_t version, DimHeader * header) :
        m_header(header), m_readFromBuffer(false), m_version(version) {}

    bool readFromBuffer() const { return m_readFromBuffer; }
    std::int32_t version() const { return m_version; }
    DimHeader * header() const { return m_header; }

private:
    DimHeader *     m_header = nullptr;     ///< not owned
    bool            m_readFromBuffer = true;
    std::int32_t    m_version = 0;
};

#endif // POST_PROCESSOR_DATA_HEADERINFORMATION_H
