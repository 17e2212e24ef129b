#ifndef ZANTO_FUZZ_SCRATCH_FILE_H
#define ZANTO_FUZZ_SCRATCH_FILE_H

#include <string>

/// A file in /tmp for a target that reads its input from a file, made once
/// and removed when the object goes.
class ScratchFile {
public:
  explicit ScratchFile(const char *name);
  ~ScratchFile();
  ScratchFile(const ScratchFile &) = delete;
  ScratchFile &operator=(const ScratchFile &) = delete;

  /// Empty when no file could be made.
  const std::string &path() const { return path_; }
  /// Replaces what the file holds; false when it could not be written.
  bool write(const std::string &content) const;

private:
  std::string path_;
};

#endif
