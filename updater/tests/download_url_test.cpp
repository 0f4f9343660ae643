#include "updater/download_url.h"

#include <gtest/gtest.h>

#include <string>

namespace rgm {
namespace {

TEST(CanonicalDownloadUrlTest, GivesOneFormForEachAddress) {
  const std::pair<std::string, std::string> cases[] = {
      {"http://127.0.0.1:8080/pourMAJ/Ragouminette", "http://127.0.0.1:8080/pourMAJ/Ragouminette"},
      {" \t HTTP://Example.COM/pourMAJ/Ragouminette\r\n",
       "http://example.com/pourMAJ/Ragouminette"},
      {"https://example.com", "https://example.com/"},
      {"http://example.com:0080/a", "http://example.com:80/a"},
      {"http://example.com/pourMAJ/./x/../Ragouminette", "http://example.com/pourMAJ/Ragouminette"},
      {"http://example.com/../../a/./", "http://example.com/a/"},
      {"http://example.com/a/..", "http://example.com/"},
      {"http://example.com/%41%2e%2F%c3%a9", "http://example.com/A.%2F%C3%A9"},
      {"http://example.com/a b", ""},
      {"http://example.com/é<>\"", "http://example.com/%C3%A9%3C%3E%22"},
      {"http://example.com/a?x=1&y=%2f?#frag", "http://example.com/a?x=1&y=%2F?"},
      {"http://example.com/a#../b", "http://example.com/a"},
      {"http://[::1]:8080/a", "http://[::1]:8080/a"},
      {"http://[FE80::1]/a", "http://[fe80::1]/a"},
  };
  for (const auto& [address, canonical] : cases) {
    std::optional<DownloadUrl> url = CanonicalDownloadUrl(address);
    if (canonical.empty()) {
      EXPECT_FALSE(url.has_value()) << address;
      continue;
    }
    ASSERT_TRUE(url) << address;
    EXPECT_EQ(url->canonical, canonical) << address;
    // The canonical form is its own canonical form.
    std::optional<DownloadUrl> again = CanonicalDownloadUrl(url->canonical);
    ASSERT_TRUE(again) << address;
    EXPECT_EQ(again->canonical, canonical);
  }
}

TEST(CanonicalDownloadUrlTest, RefusesWhatIsNotAnHttpAddress) {
  const std::string refused[] = {
      "",
      "pas une adresse",
      "ftp://127.0.0.1/x",
      "file:///etc/passwd",
      "http:/example.com/a",
      "http:///pourMAJ/x",
      "http://user:secret@example.com/a",
      "http://exa mple.com/a",
      "http://exa_mple.com:/a",
      "http://example.com:65536/a",
      "http://example.com:0/a",
      "http://example.com:8o/a",
      "http://exam%70le.com/a",
      "http://[::1/a",
      "http://[zz::1]/a",
      "http://[::1]x/a",
      "http://example.com/a%4",
      "http://example.com/a%zz",
      "http://example.com/a\x01",
      "http://example.com/a\x7f",
      std::string("http://example.com/a\0b", 22),
      "http://example.com/" + std::string(kCanonicalUrlLimit, 'a'),
      "http://example.com/" + std::string(5 * kCanonicalUrlLimit, '.'),
  };
  for (const std::string& address : refused) {
    EXPECT_FALSE(CanonicalDownloadUrl(address).has_value()) << address;
  }
  std::string longest = "http://example.com/" + std::string(kCanonicalUrlLimit - 19, 'a');
  ASSERT_EQ(longest.size(), kCanonicalUrlLimit);
  EXPECT_TRUE(CanonicalDownloadUrl(longest));
}

TEST(CanonicalDownloadUrlTest, TheFileNameIsTheLastSegmentDecoded) {
  const std::pair<std::string, std::string> cases[] = {
      {"http://h/pourMAJ/Ragouminette", "Ragouminette"},
      {"http://h/pourMAJ/Ragouminette.exe?v=2", "Ragouminette.exe"},
      {"http://h/pourMAJ/Ragou%20minette", "Ragou minette"},
      {"http://h/pourMAJ/a%2Fb", "a/b"},
      {"http://h/pourMAJ/a%00b", std::string("a\0b", 3)},
      {"http://h/pourMAJ/", ""},
      {"http://h/pourMAJ/%2E%2E", ""},
  };
  for (const auto& [address, name] : cases) {
    std::optional<DownloadUrl> url = CanonicalDownloadUrl(address);
    ASSERT_TRUE(url) << address;
    EXPECT_EQ(url->fileName, name) << address;
  }
  for (std::string_view bad : {"", ".", "..", "a/b", "/"}) EXPECT_FALSE(IsUsableDownloadName(bad));
  EXPECT_FALSE(IsUsableDownloadName(std::string_view("a\0b", 3)));
  for (std::string_view good : {"Ragouminette", "Ragou minette", "...", ".Ragouminette"}) {
    EXPECT_TRUE(IsUsableDownloadName(good)) << good;
  }
}

TEST(ContentLengthTest, TheLeadingNumberAndTheLimit) {
  const std::pair<std::string_view, std::int32_t> values[] = {
      {"20000", 20000},  {" 12abc", 12},
      {"abc", 0},        {"", 0},
      {"-5", 0},         {"2147483647", 2147483647},
      {"2147483648", 0}, {"99999999999999999999999", 0},
  };
  for (const auto& [header, value] : values) EXPECT_EQ(ContentLengthValue(header), value) << header;

  EXPECT_FALSE(ContentLengthAbove("20000", 20000));
  EXPECT_TRUE(ContentLengthAbove("20001", 20000));
  EXPECT_TRUE(ContentLengthAbove(" \t20001 ", 20000));
  EXPECT_TRUE(ContentLengthAbove("99999999999999999999999", 1LL << 62));
  for (std::string_view nothing : {"", "  ", "12abc", "-20001", "2 0001", "0x5000"}) {
    EXPECT_FALSE(ContentLengthAbove(nothing, 10)) << nothing;
  }
}

}  // namespace
}  // namespace rgm
