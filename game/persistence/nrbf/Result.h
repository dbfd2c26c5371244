#pragma once
#include <optional>
#include <string>
#include <utility>

namespace game::nrbf {

// A value, or the reason there is none: an optional that says why it is
// empty. The codec returns this instead of throwing, so a damaged stream
// can never unwind into its caller. The codec depends on nothing else in
// the game; its callers turn this into their own result where they pass
// a fault on.
template <typename T>
class Result : public std::optional<T> {
 public:
  Result(T value) : std::optional<T>(std::move(value)) {}
  static Result Fail(std::string why) {
    Result r;
    r.error_ = std::move(why);
    return r;
  }
  bool ok() const { return this->has_value(); }
  const std::string& error() const { return error_; }

 private:
  Result() = default;
  std::string error_;
};

}  // namespace game::nrbf
