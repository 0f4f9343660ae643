/*
 * Checks that an Ok status reports ok, and that an I/O failure keeps its kind and message.
 */
#include "base/status.h"

#include <gtest/gtest.h>

namespace rgm {
namespace {

TEST(StatusTest, OkAndFailureKeepTheirKindAndMessage) {
  EXPECT_TRUE(Status::Ok().ok());
  Status s = Status::IoError("disk full");
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(s.kind(), Status::Kind::kIoError);
  EXPECT_EQ(s.message(), "disk full");
}

}  // namespace
}  // namespace rgm
