#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tavrel::bench {

// A scratch folder for one run's files, removed with everything in it at scope end.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "tavrel-bench-XXXXXX";
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string Path() const { return path_.string(); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    std::string Database() const { return File("tavrel.db"); }

  private:
    std::filesystem::path path_;
};

}  // namespace tavrel::bench
