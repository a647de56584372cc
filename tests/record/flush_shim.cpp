// Preloaded into a process (LD_PRELOAD) to watch and slow its flushes to disk, for real:
//   ZOBRIK_FSYNC_DELAY_MS=N   every fsync takes N ms longer, as on a slow disk
//   ZOBRIK_FILE_LOG=PATH      every fsync and rename is written to PATH, one line each:
//                             "fsync FILE" and "rename FROM TO", with FILE an absolute path
//   ZOBRIK_FOLDER_FSYNC_ERROR=N  every fsync of a folder fails with errno N, as on a failing disk
//                             (EIO) or a file system that cannot flush folders (EINVAL)

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

template <class Function>
Function* next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

void log_line(const std::string& line) {
    const char* path = std::getenv("ZOBRIK_FILE_LOG");
    if (path == nullptr) {
        return;
    }
    const int log = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (log >= 0) {
        const std::string text = line + "\n";
        (void)!::write(log, text.data(), text.size());
        ::close(log);
    }
}

std::string path_of(int fd) {
    char path[PATH_MAX] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t size = ::readlink(link.c_str(), path, sizeof path - 1);
    return size > 0 ? std::string(path, static_cast<std::size_t>(size)) : "?";
}

std::string absolute(const char* path) {
    char resolved[PATH_MAX] = {};
    // The file may be gone (a rename's source): resolve its folder and add the name.
    const std::string text = path;
    const std::size_t slash = text.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : text.substr(0, slash);
    const std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
    return ::realpath(folder.c_str(), resolved) != nullptr ? std::string(resolved) + "/" + name
                                                           : text;
}

}  // namespace

extern "C" int fsync(int fd) {
    if (const char* delay = std::getenv("ZOBRIK_FSYNC_DELAY_MS")) {
        ::usleep(static_cast<useconds_t>(std::atoi(delay)) * 1000);
    }
    log_line("fsync " + path_of(fd));
    struct stat status {};
    if (const char* error = std::getenv("ZOBRIK_FOLDER_FSYNC_ERROR");
        error != nullptr && ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        errno = std::atoi(error);
        return -1;
    }
    return next<int(int)>("fsync")(fd);
}

extern "C" int rename(const char* from, const char* to) {
    log_line("rename " + absolute(from) + " " + absolute(to));
    return next<int(const char*, const char*)>("rename")(from, to);
}
