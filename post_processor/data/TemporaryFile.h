#ifndef POST_PROCESSOR_DATA_TEMPORARYFILE_H
#define POST_PROCESSOR_DATA_TEMPORARYFILE_H

#include <string>

/*! A new, empty file of its own in the system's temporary folder, removed
    when the object goes. Each read of a version-4 file works on such a
    private copy, so reads on different threads or in different program
    instances never share a file.
*/
class TemporaryFile {
public:
    /*! Creates the file; its name starts with \a prefix. Throws
        std::runtime_error when no file can be created. */
    explicit TemporaryFile(const std::string & prefix = "morvena_pp");
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile & operator=(const TemporaryFile &) = delete;

    const std::string & path() const { return m_path; }

private:
    std::string m_path;
};

#endif // POST_PROCESSOR_DATA_TEMPORARYFILE_H
