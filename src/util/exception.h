#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace varn::exception {

/// A failure with a German message and one of the host's result codes.
/// A plain value.
class VarnException : public std::exception {
 public:
  static constexpr std::int32_t kUnspecified = 610001001;
  static constexpr std::int32_t kDirectoryUnavailable = 610001014;
  static constexpr std::int32_t kPathUnreadable = 610001053;

  VarnException(std::int32_t code, std::string message)
      : code_(code), message_(std::move(message)) {}
  explicit VarnException(std::string message) : VarnException(kUnspecified, std::move(message)) {}

  /// A null message is the empty one.
  VarnException(std::int32_t code, const char* message)
      : code_(code), message_(message != nullptr ? message : "") {}
  explicit VarnException(const char* message) : VarnException(kUnspecified, message) {}

  std::int32_t getCode() const { return code_; }
  const std::string& getMessage() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::int32_t code_;
  std::string message_;
};

}  // namespace varn::exception
