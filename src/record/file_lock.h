#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace zobrik {

// An exclusive lock on a lock file, held for as long as this lives. The lock file is made the
// first time and never deleted, so every process locks the same file; it is never written.
class FileLock {
  public:
    // Waits at most `patience` for the lock; gives nothing, with `why` naming the lock file and
    // the reason, when it cannot be had.
    static std::optional<FileLock> acquire(const std::filesystem::path& path,
                                           std::chrono::milliseconds patience, std::string& why);
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    FileLock& operator=(FileLock&&) = delete;

  private:
    explicit FileLock(std::intptr_t handle) : handle_(handle) {}
    std::intptr_t handle_ = -1;  // the lock file's descriptor, or its Windows HANDLE
};

}  // namespace zobrik
