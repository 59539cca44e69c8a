// What the kernel says about another process, asked before any signal is
// sent to it: an id read from a file may since belong to anything.
#pragma once

#include <optional>

namespace orbilane {

// The process that holds an exclusive flock lock on the file open at `fd`,
// from the kernel's table of locks (/proc/locks); nothing when the file is
// not locked or the table cannot be read.
std::optional<long> flock_holder(int fd);

// Whether process `pid` belongs to this user and runs the same program file
// as this process.
bool runs_this_program_of_this_user(long pid);

}  // namespace orbilane
