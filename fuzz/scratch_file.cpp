/*
 * Creates a uniquely named empty file in /tmp with mkstemp and keeps only its path, which stays
 * empty if creation failed. The destructor removes the file.
 */
#include "scratch_file.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

ScratchFile::ScratchFile(const char *name) {
  std::string path = std::string("/tmp/zanto_fuzz_") + name + "_XXXXXX";
  // mkstemp rewrites the XXXXXX in place, so it needs the string's own writable buffer.
  const int descriptor = ::mkstemp(&path[0]);
  if (descriptor != -1) {
    ::close(descriptor);
    path_ = path;
  }
}

ScratchFile::~ScratchFile() {
  if (!path_.empty()) {
    std::remove(path_.c_str());
  }
}

bool ScratchFile::write(const std::string &content) const {
  std::ofstream file(path_.c_str(), std::ios::binary | std::ios::trunc);
  file << content;
  file.close();
  // Reports false when no file was ever made, even though opening was attempted.
  return !path_.empty() && !file.fail();
}
