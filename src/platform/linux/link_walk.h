// Following a chain of symbolic links by hand, with the kernel's rule for
// links planted by someone else, for the file writers that must see where a
// path ends before they replace it.
#pragma once

#include <filesystem>

namespace orbilane {

struct LinkWalk {
  // Where the chain ends (the path itself when it is no link); a dangling
  // link gives the missing file it names.
  std::filesystem::path path;
  // The chain ends at one of this process's own open descriptors
  // (/dev/stdout, /proc/self/fd/N): its number, to be written into as it is.
  int descriptor = -1;
  // Non-zero when the chain cannot be followed: EACCES for a link another
  // user planted in a sticky, world-writable folder, ELOOP, or what reading
  // a link failed with.
  int error = 0;
};

// Follows `path` as the kernel would with fs.protected_symlinks on: a link in
// a sticky, world-writable folder (such as /tmp) is followed only when it
// belongs to us or to the folder's owner, so nobody can point our writes at
// a file of ours through a link of theirs. Our own links are followed
// anywhere.
LinkWalk walk_links(std::filesystem::path path);

}  // namespace orbilane
