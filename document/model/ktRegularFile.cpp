#include "document/model/ktRegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int OpenRegularFileForReading(const wxString& path)
{
    const wxScopedCharBuffer name = path.fn_str();
    struct stat info{};
    if (!name.data() || name.length() == 0 || ::stat(name.data(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    const int file = ::open(name.data(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (file < 0)
        return -1;
    // The name may have been made to lead elsewhere since the check: what counts is what was
    // opened. A regular file then reads as usual, blocking.
    const int flags = ::fcntl(file, F_GETFL);
    if (::fstat(file, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
        ::fcntl(file, F_SETFL, flags & ~O_NONBLOCK) != 0)
    {
        ::close(file);
        return -1;
    }
    return file;
}
