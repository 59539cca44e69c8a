// Results in test expectations: a name for success, and how a failed
// expectation shows a Result or a Failure.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "core/result.h"
#include "support/printable.h"

namespace orbilane {

namespace testing {
inline const Result<void> SUCCEEDED{};
}  // namespace testing

inline void PrintTo(FailureKind kind, std::ostream* out) {
  static constexpr const char* NAMES[] = {"failed", "missing", "damaged", "unsupported",
                                          "reader_gone"};
  *out << NAMES[static_cast<std::size_t>(kind)];
}

inline void PrintTo(const Failure& failure, std::ostream* out) {
  *out << "Failure{" << testing::quoted(failure.message) << ", ";
  PrintTo(failure.kind, out);
  *out << "}";
}

inline void PrintTo(const Result<void>& result, std::ostream* out) {
  if (result) {
    *out << "success";
  } else {
    PrintTo(result.failure(), out);
  }
}

template <class T>
void PrintTo(const Result<T>& result, std::ostream* out) {
  if (result) {
    *out << ::testing::PrintToString(*result);
  } else {
    PrintTo(result.failure(), out);
  }
}

}  // namespace orbilane
