#include "host/webview/webkitgtk/network_retry.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

using std::chrono::seconds;

// The monitor's reports come through network_changed(); no system monitor is involved.
class NetworkRetryTest : public ::testing::Test {
 protected:
  int retries_ = 0;
  NetworkRetry retry_{[this] { ++retries_; }, nullptr};
};

TEST_F(NetworkRetryTest, ANetworkThatComesBackRetriesAnArmedFailureAtOnce) {
  retry_.arm();
  retry_.arm();  // a second failure: the next pause is longer
  EXPECT_EQ(retry_.next_pause(), seconds(20));
  retry_.network_changed(false);
  EXPECT_EQ(retries_, 0) << "a network that goes away is no reason to try";
  retry_.network_changed(true);
  EXPECT_EQ(retries_, 1);
  EXPECT_EQ(retry_.next_pause(), seconds(5)) << "the pauses start over";
  retry_.network_changed(true);
  EXPECT_EQ(retries_, 1) << "one arming, one retry";
}

TEST_F(NetworkRetryTest, NothingToRetryWithoutAFailureOrAfterASuccess) {
  retry_.network_changed(true);
  EXPECT_EQ(retries_, 0);
  retry_.arm();
  retry_.succeeded();
  retry_.network_changed(true);
  EXPECT_EQ(retries_, 0);
  EXPECT_EQ(retry_.next_pause(), seconds(5));
}

}  // namespace
}  // namespace quillmere
