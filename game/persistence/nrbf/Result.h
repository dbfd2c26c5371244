#pragma once
#include <optional>
#include <string>
#include <utility>

namespace game::nrbf {

// A value, or the reason there is none. The codec returns this instead of
// throwing, so a damaged stream can never unwind into its caller. The
// codec depends on nothing else in the game; its callers turn this into
// their own result where they need to.
template <typename T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  static Result Fail(std::string error) {
    Result r;
    r.error_ = std::move(error);
    return r;
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  T& value() { return *value_; }
  const T& value() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  const std::string& error() const { return error_; }

 private:
  Result() = default;
  std::optional<T> value_;
  std::string error_;
};

}  // namespace game::nrbf
