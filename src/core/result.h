// Failures as values. A call that can fail returns Result<T> (the value, or
// why there is none) or Result<void> (nothing, or why it failed). Both are
// [[nodiscard]], so a failure cannot be dropped by accident: a caller that
// means to drop one says so with ignore_failure and a comment giving the
// reason nothing is lost.
//
// std::expected would serve, but it comes with C++23 and this tree is built
// as C++20; this is the small part of it the program needs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace orbilane {

// What went wrong, for the callers that act differently on it; most
// failures have no kind of their own and only a message for people.
enum class FailureKind : std::uint8_t {
  failed,       // no kind of its own
  missing,      // the file, folder or program is not there
  damaged,      // it is there, but what it holds cannot be used
  unsupported,  // this system has no such facility
  reader_gone,  // the reader of our output has gone (a pipe closed at its end)
};

struct [[nodiscard]] Failure {
  std::string message;  // for people: what failed and why
  FailureKind kind = FailureKind::failed;

  bool operator==(const Failure&) const = default;
};

template <class T>
class [[nodiscard]] Result {
 public:
  // Implicit both ways, so `return value;` and `return Failure{...};` read
  // as they would with the value alone.
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // The value; asking a failure for it throws std::bad_variant_access.
  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  // Why there is no value; asking a success for it throws
  // std::bad_variant_access.
  const Failure& failure() const { return std::get<1>(state_); }

  bool operator==(const Result&) const = default;

 private:
  std::variant<T, Failure> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;  // success
  Result(Failure failure) : failure_(std::move(failure)) {}

  bool ok() const { return !failure_; }
  explicit operator bool() const { return ok(); }
  // Why it failed; asking a success for it throws std::bad_optional_access.
  const Failure& failure() const { return failure_.value(); }

  bool operator==(const Result&) const = default;

 private:
  std::optional<Failure> failure_;
};

// Drops a result on purpose. The call site says in a comment why nothing is
// lost by it.
template <class T>
void ignore_failure(const Result<T>& /*result*/) {}

}  // namespace orbilane
