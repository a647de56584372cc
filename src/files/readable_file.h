#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zobrik {

// A regular file opened for reading. Opening never blocks, so a FIFO or a device in the file's
// place cannot hang the game: anything but a regular file is refused, with a message that says
// what the path names ("record is a FIFO, not a file").
class ReadableFile {
  public:
    explicit ReadableFile(const std::filesystem::path& path);
    ~ReadableFile();
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    bool is_open() const { return handle_ != NO_HANDLE; }
    bool is_missing() const { return missing_; }
    // Why the file is not open, or why the last read failed.
    const std::string& error() const { return error_; }

    // One read of at most buffer.size() bytes: all of a small file. Nothing on failure.
    std::optional<std::size_t> read_once(std::span<char> buffer);

    // The whole file, read to its end. Nothing on failure.
    std::optional<std::vector<char>> read_all();

  private:
    // The system's handle of the open file: a descriptor, or a Windows HANDLE.
    static constexpr std::intptr_t NO_HANDLE = -1;
    std::filesystem::path path_;
    std::intptr_t handle_ = NO_HANDLE;
    bool missing_ = false;
    std::string error_;
};

}  // namespace zobrik
