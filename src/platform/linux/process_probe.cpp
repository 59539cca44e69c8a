/*
 * Finds the process that holds an exclusive flock on an open file, and tells whether a process is
 * this same program run by the same user. Both answers come from /proc and describe only the
 * moment of reading.
 */
#include "platform/process_probe.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/this_process.h"

namespace orbilane {
namespace {

std::optional<std::filesystem::path> executable_of(const std::string& process) {
  std::error_code ec;
  const auto path = std::filesystem::read_symlink("/proc/" + process + "/exe", ec);
  if (ec) return std::nullopt;
  return path_of_replaced_executable(path);
}

// "08:01:1234": the device's major and minor number in hex, then the inode,
// as /proc/locks spells a file.
std::string lock_table_file_name(const struct stat& info) {
  std::ostringstream name;
  name << std::hex;
  // The width holds for one output only and is set again for the minor number, while the fill
  // stays. It is a minimum: major 259 is written as "103".
  name.width(2);
  name.fill('0');
  name << major(info.st_dev) << ':';
  name.width(2);
  name << minor(info.st_dev) << ':' << std::dec << info.st_ino;
  return name.str();
}

}  // namespace

std::optional<long> flock_holder(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::nullopt;
  const std::string file = lock_table_file_name(info);
  std::ifstream table("/proc/locks");
  std::string line;
  while (std::getline(table, line)) {
    // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; waiters carry "->"
    // after the number and hold nothing.
    std::istringstream fields(line);
    std::string number, kind, mode, access, where;
    long pid = 0;
    // A waiter's "->" shifts the fields by one, so `pid` meets the word "WRITE", the extraction
    // fails and the line is skipped.
    if (!(fields >> number >> kind >> mode >> access >> pid >> where)) continue;
    if (kind == "FLOCK" && access == "WRITE" && where == file) return pid;
  }
  return std::nullopt;
}

bool runs_this_program_of_this_user(long pid) {
  const std::string process = std::to_string(pid);
  struct stat info {};
  if (::stat(("/proc/" + process).c_str(), &info) != 0 || info.st_uid != ::getuid()) return false;
  const auto theirs = executable_of(process);
  const auto ours = executable_of("self");
  // An executable that cannot be read on either side counts as no match.
  return theirs && ours && *theirs == *ours;
}

}  // namespace orbilane
