// The result of an operation of the core layers: ok, or a kind of failure
// with a message for the developer. Layers below the windows report failures
// with a Status and never throw across a layer boundary; the windows turn a
// failure into the French message that the workflow calls for.
#pragma once

#include <string>
#include <utility>

namespace rgm {

class Status {
 public:
  enum class Kind {
    kOk,
    kNotFound,
    kIoError,
    kCorrupt,
    kInvalidArgument,
    kNameInUse,        // a new name is already the name of another item
    kNumberDoesNotFit  // a number cannot be written within its field
  };

  Status() = default;
  static Status Ok() { return Status(); }
  static Status NotFound(std::string msg) { return Status(Kind::kNotFound, std::move(msg)); }
  static Status IoError(std::string msg) { return Status(Kind::kIoError, std::move(msg)); }
  static Status Corrupt(std::string msg) { return Status(Kind::kCorrupt, std::move(msg)); }
  static Status InvalidArgument(std::string msg) {
    return Status(Kind::kInvalidArgument, std::move(msg));
  }

  static Status NameInUse(std::string msg) { return Status(Kind::kNameInUse, std::move(msg)); }
  static Status NumberDoesNotFit(std::string msg) {
    return Status(Kind::kNumberDoesNotFit, std::move(msg));
  }

  bool ok() const { return kind_ == Kind::kOk; }
  Kind kind() const { return kind_; }
  const std::string& message() const { return message_; }

 private:
  Status(Kind kind, std::string msg) : kind_(kind), message_(std::move(msg)) {}
  Kind kind_ = Kind::kOk;
  std::string message_;
};

}  // namespace rgm
