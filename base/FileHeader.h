#ifndef BASE_FILEHEADER_H
#define BASE_FILEHEADER_H

#include <cstdint>
#include <iosfwd>

namespace ZBL {

/*! Check of the 16-byte header of the version-6 files.

    Layout: bytes 0-3 first magic (tells the binary from the text form),
    bytes 4-7 second magic; binary form: byte 8 major, byte 9 minor version,
    bytes 10-15 not interpreted; text form: bytes 9-11 the three decimal
    digits of the major version, bytes 13-15 those of the minor version.
    A magic number is four characters taken as a little-endian integer.
*/
class Version {
public:
    /*! Reads the header at the current position of \a in (the stream then
        stands right after it) and returns the form and the version.
        Throws ZBL::Exception "Invalid magic header or unknown file format."
        or "Wrong second magic number!" at "[Version::read]". A header cut
        short inside the version words leaves the version at 0. */
    static void read(std::istream & in,
                     std::uint32_t magicNumberBinaryFirst, std::uint32_t magicNumberBinarySecond,
                     std::uint32_t magicNumberASCIIFirst, std::uint32_t magicNumberASCIISecond,
                     bool & isBinary, int & majorVersion, int & minorVersion);
};

} // namespace ZBL

#endif // BASE_FILEHEADER_H
