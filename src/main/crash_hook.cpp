/*
 * Records a fatal signal or an uncaught exception in the log and then lets the process die.
 * install_crash_hook sets up two separate paths. The signal path formats its line by hand in a
 * stack buffer and writes it straight to the log's descriptor, because allocation and locks are
 * off limits in a signal handler. The terminate path runs as ordinary code, so it builds strings
 * and uses the normal logger before it aborts.
 */
#include "main/crash_hook.h"

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>
#include <string_view>

#include "platform/log.h"

namespace orbilane {
namespace {

constexpr std::string_view PANIC_PREFIX = "Caught panic in Orbilane: ";

struct FatalSignal {
  int number;
  std::string_view name;
  std::string_view meaning;
};

// Both the installation loop and the handler's naming loop read this table, so a new row is hooked
// and described at once.
constexpr std::array<FatalSignal, 5> FATAL_SIGNALS{{
    {SIGSEGV, "SIGSEGV", "invalid memory access"},
    {SIGBUS, "SIGBUS", "bus error"},
    {SIGFPE, "SIGFPE", "arithmetic fault"},
    {SIGILL, "SIGILL", "illegal instruction"},
    {SIGABRT, "SIGABRT", "abort"},
}};

long thread_id() {
  return static_cast<long>(::syscall(SYS_gettid));
}

// ---- the signal path: only async-signal-safe calls below ----------------

// A fixed buffer that the handler fills without allocating.
struct LineBuffer {
  std::array<char, 512> data{};
  std::size_t size = 0;

  // Text beyond the 512 bytes is dropped without notice, so an append can never write outside the
  // buffer.
  void append(std::string_view text) {
    for (char c : text) {
      if (size < data.size()) data[size++] = c;
    }
  }
  // Digits come out lowest first, are padded with zeros and are then emitted backwards: 9 with
  // min_digits 2 is stored as '9', '0' and appended as "09".
  void append_decimal(unsigned long value, int min_digits = 1) {
    std::array<char, 24> digits{};
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0 && count < 24);
    while (count < min_digits) digits[count++] = '0';
    while (count > 0) append(std::string_view(&digits[--count], 1));
  }
  void append_hex(std::uintptr_t value) {
    append("0x");
    bool started = false;
    for (int shift = static_cast<int>(sizeof(value) * 8) - 4; shift >= 0; shift -= 4) {
      const unsigned nibble = (value >> shift) & 0xF;
      // Leading zero digits are skipped except the last one, so 0x1f4 gives "0x1f4" and a null
      // address still gives "0x0".
      if (nibble == 0 && !started && shift != 0) continue;
      started = true;
      append(std::string_view(&"0123456789abcdef"[nibble], 1));
    }
  }
};

void on_fatal_signal(int number, siginfo_t* info, void*) {
  const int fd = log_file_descriptor();
  if (fd >= 0) {
    LineBuffer line;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Plain arithmetic on the UTC second of the day stands in for the calendar functions, which
    // are not async-signal-safe: 33302 becomes 09:15:02.
    const auto of_day = static_cast<unsigned long>(now.tv_sec % 86400);
    line.append_decimal(of_day / 3600, 2);
    line.append(":");
    line.append_decimal(of_day % 3600 / 60, 2);
    line.append(":");
    line.append_decimal(of_day % 60, 2);
    line.append(" [ERROR] ");
    line.append(PANIC_PREFIX);
    for (const auto& fatal : FATAL_SIGNALS) {
      if (fatal.number != number) continue;
      line.append("signal ");
      line.append(fatal.name);
      line.append(" (");
      line.append(fatal.meaning);
      line.append(")");
    }
    line.append(" in thread ");
    line.append_decimal(static_cast<unsigned long>(thread_id()));
    // For SIGABRT si_addr carries no fault address, so none is printed.
    if (number != SIGABRT && info != nullptr) {
      line.append(" at address ");
      line.append_hex(reinterpret_cast<std::uintptr_t>(info->si_addr));
    }
    line.append("\n");
    [[maybe_unused]] auto written = ::write(fd, line.data.data(), line.size);
  }
  // SA_RESETHAND restored the default action; raising again ends the process
  // the way it would have ended without the hook (core dump included).
  ::raise(number);
}

// ---- the terminate path ---------------------------------------------------

std::string describe_current_exception() {
  // Null when terminate was reached without a throw, for instance by destroying a thread that is
  // still joinable.
  const std::exception_ptr current = std::current_exception();
  if (!current) return "std::terminate called without an active exception";
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& error) {
    return std::string("uncaught exception: ") + error.what();
  } catch (...) {
    return "uncaught exception of a non-standard type";
  }
}

[[noreturn]] void on_terminate() {
  const std::string description =
      describe_current_exception() + " (in thread " + std::to_string(thread_id()) + ")";
  log_error(PROGRAM_LOG_TARGET, std::string(PANIC_PREFIX) + description);
  // The record is written; abort must not add a second one for SIGABRT.
  ::signal(SIGABRT, SIG_DFL);
  std::abort();
}

}  // namespace

void install_crash_hook() {
  std::set_terminate(on_terminate);

  // A stack overflow is a SIGSEGV with no stack left to run the handler on.
  static std::array<char, 64 * 1024> alternate_stack{};
  // The kernel keeps the address of this memory after the function returns, which is why the array
  // is static.
  stack_t stack{};
  stack.ss_sp = alternate_stack.data();
  stack.ss_size = alternate_stack.size();
  ::sigaltstack(&stack, nullptr);

  struct sigaction action {};
  action.sa_sigaction = on_fatal_signal;
  action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK;
  // No other signals are blocked while the handler runs. The signal being handled is blocked by
  // default, so the handler's own raise takes effect once it returns.
  sigemptyset(&action.sa_mask);
  for (const auto& fatal : FATAL_SIGNALS) ::sigaction(fatal.number, &action, nullptr);
}

}  // namespace orbilane
