// Feeds arbitrary bytes to the downloader's readers of outside text: the
// download address and the Content-Length header. Beyond crashes, it checks
// what the downloader relies on: a canonical address is short, printable
// ASCII, its own canonical form, and names a file without a separator once
// judged usable; the Content-Length readers agree with each other.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "updater/download_url.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckAddress(std::string_view input) {
  std::optional<rgm::DownloadUrl> url = rgm::CanonicalDownloadUrl(input);
  if (!url) return;
  Check(url->canonical.size() <= rgm::kCanonicalUrlLimit);
  Check(url->scheme == "http" || url->scheme == "https");
  Check(!url->host.empty());
  Check(!url->path.empty() && url->path.front() == '/');
  for (char c : url->canonical) Check(c > ' ' && c < 0x7F);
  Check(url->canonical.find('#') == std::string::npos);
  Check(url->path.find("/./") == std::string::npos && url->path.find("/../") == std::string::npos);
  std::optional<rgm::DownloadUrl> again = rgm::CanonicalDownloadUrl(url->canonical);
  Check(again && again->canonical == url->canonical && again->fileName == url->fileName);
  if (rgm::IsUsableDownloadName(url->fileName)) {
    Check(url->fileName.find('/') == std::string::npos);
    Check(url->fileName.find('\0') == std::string::npos);
    Check(url->fileName != "." && url->fileName != "..");
  }
}

void CheckContentLength(std::string_view input) {
  const std::int32_t value = rgm::ContentLengthValue(input);
  Check(value >= 0);
  // A bare number is read the same way by both readers.
  bool digitsOnly = !input.empty() && input.size() <= 9;
  for (char c : input) digitsOnly = digitsOnly && c >= '0' && c <= '9';
  if (digitsOnly) {
    Check(rgm::ContentLengthAbove(input, value - 1LL));
    Check(!rgm::ContentLengthAbove(input, value));
  }
  // Above a limit means above every smaller limit.
  if (rgm::ContentLengthAbove(input, 1000)) Check(rgm::ContentLengthAbove(input, 999));
  if (!rgm::ContentLengthAbove(input, 0)) Check(!rgm::ContentLengthAbove(input, 1LL << 40));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckAddress(input);
  CheckAddress(std::string("http://example.com/") + std::string(input));
  CheckContentLength(input);
  return 0;
}
