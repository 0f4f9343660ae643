/*
 * Keeps an in-memory model of the regular files below a root, replays recorded file operations on
 * it, then rewrites the tree as a power cut would leave it. Begin fills the model from the disk
 * and installs Record as the recorder. Record updates the live and durable name maps and each
 * node's two byte copies. CutNow stops recording, deletes the files and links below the root, and
 * writes each durable name with bytes chosen by AfterCut. All state sits in one global Model that
 * is null when not recording, so Record and CutNow then do nothing.
 */
#include "base/power_cut.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/file_faults.h"

namespace rgm::power_cut {
namespace fs = std::filesystem;

namespace {

// The unit of tearing: AfterCut decides each 512-byte span of a changed file on its own.
constexpr std::size_t kSector = 512;

struct Node {
  std::string durable;  // the bytes at the last sync
  std::string live;     // the bytes the process sees
};

struct Model {
  fs::path root;
  // Seeded at Begin. CutNow walks the sorted durable map and draws from this generator in that
  // order, so one seed and one run of operations give one outcome.
  std::mt19937 random;
  // Nodes are only appended, never erased, so indexes stay valid and a name dropped from live
  // still reaches its bytes through durable.
  std::vector<Node> nodes;
  std::map<fs::path, std::size_t> live;     // name -> node, as the process sees them
  std::map<fs::path, std::size_t> durable;  // name -> node, as the disk holds them
};

// Null outside Begin and CutNow or End; Record and CutNow check it before touching anything.
std::unique_ptr<Model> model;

// Makes the path absolute and lexically normal, then drops a trailing separator, so "/t/r/" and
// "/t/r" are one map key and a file's parent_path() equals its folder's key.
fs::path Normal(const fs::path& path) {
  std::error_code ec;
  fs::path p = (path.is_absolute() ? path : fs::absolute(path, ec)).lexically_normal();
  if (!p.has_filename() && p.has_parent_path()) p = p.parent_path();
  return p;
}

// Compares path components, not characters: with root /t/r, both /t/r/x and /t/r itself are below,
// but /t/rx is not because component rx differs from r.
bool Below(const fs::path& path) {
  auto [rootEnd, at] = std::mismatch(model->root.begin(), model->root.end(), path.begin(), path.end());
  return rootEnd == model->root.end();
}

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::size_t NewNode() {
  model->nodes.push_back(Node{});
  return model->nodes.size() - 1;
}

void Record(const FileOpEffect& effect) {
  if (!model || effect.path == nullptr) return;
  const fs::path path = Normal(*effect.path);
  if (!Below(path)) return;
  auto found = model->live.find(path);
  switch (effect.op) {
    case FileOp::kOpenForWrite:
      // A name opened for writing for the first time gets a fresh node with empty durable bytes,
      // and the name is not on the disk until a folder sync adds it.
      if (found == model->live.end()) {
        model->live[path] = NewNode();
      } else if (effect.truncated) {
        model->nodes[found->second].live.clear();
      }
      break;
    case FileOp::kWrite: {
      if (found == model->live.end()) break;
      std::string& bytes = model->nodes[found->second].live;
      // Writing past the end pads with zeros: live "abc" and "xy" written at offset 5 give
      // "abc\0\0xy".
      const std::size_t end = static_cast<std::size_t>(effect.offset) + effect.bytes.size();
      if (bytes.size() < end) bytes.resize(end, '\0');
      std::copy(effect.bytes.begin(), effect.bytes.end(),
                bytes.begin() + static_cast<std::ptrdiff_t>(effect.offset));
      break;
    }
    case FileOp::kSync:
      if (found != model->live.end()) {
        Node& node = model->nodes[found->second];
        node.durable = node.live;
      }
      break;
    case FileOp::kRename: {
      if (found == model->live.end() || effect.target == nullptr) break;
      // Only the live name moves; durable keeps the old name until the folder is synced. A target
      // outside the root drops the file from the live view.
      const std::size_t node = found->second;
      model->live.erase(found);
      const fs::path to = Normal(*effect.target);
      if (Below(to)) model->live[to] = node;
      break;
    }
    case FileOp::kRemove:
      // The node itself stays, so a durable name can still point at it.
      if (found != model->live.end()) model->live.erase(found);
      break;
    case FileOp::kSyncFolder: {
      // Here path is the folder. Durable entries directly inside it are replaced by the live ones,
      // so new, renamed or removed names change on the disk only at this step.
      auto inFolder = [&path](const auto& entry) { return entry.first.parent_path() == path; };
      std::erase_if(model->durable, inFolder);
      for (const auto& entry : model->live) {
        if (inFolder(entry)) model->durable.insert(entry);
      }
      break;
    }
    default:
      break;
  }
}

// What the disk holds of a node after the cut.
std::string AfterCut(const Node& node, std::mt19937& random) {
  const std::string& was = node.durable;
  const std::string& is = node.live;
  // Nothing changed since the last sync, so no sector can differ.
  if (was == is) return is;
  std::size_t size = is.size();
  // When the size changed, the old or the new size is kept with even odds; bytes past the end of
  // either string read as zero.
  if (was.size() != is.size() && random() % 2 == 0) size = was.size();
  std::string out(size, '\0');
  auto byteOf = [](const std::string& s, std::size_t i) { return i < s.size() ? s[i] : '\0'; };
  for (std::size_t from = 0; from < size; from += kSector) {
    const std::size_t to = std::min(size, from + kSector);
    bool same = true;
    for (std::size_t i = from; i < to && same; ++i) same = byteOf(was, i) == byteOf(is, i);
    std::size_t tear = to;  // bytes before it come from the new content
    if (!same) {
      // A differing sector is kept all new (0), all old (1), or torn.
      switch (random() % 3) {
        case 0:
          tear = to;
          break;
        case 1:
          tear = from;
          break;
        default:
          // For a full sector the tear falls between from+1 and from+511, so a torn sector holds
          // at least one new and one old byte. A one-byte sector gives tear == to, which keeps it
          // all new.
          tear = from + 1 + random() % std::max<std::size_t>(1, to - from - 1);
          break;
      }
    }
    for (std::size_t i = from; i < to; ++i) out[i] = i < tear ? byteOf(is, i) : byteOf(was, i);
  }
  return out;
}

}  // namespace

void Begin(const fs::path& root, std::uint32_t seed) {
  model = std::make_unique<Model>();
  model->root = Normal(root);
  model->random.seed(seed);
  std::error_code ec;
  // Only regular files enter the model. Passing ec means a missing root leaves the model empty
  // instead of throwing.
  for (const auto& entry : fs::recursive_directory_iterator(model->root, ec)) {
    if (!entry.is_regular_file()) continue;
    const std::size_t node = NewNode();
    model->nodes[node].durable = model->nodes[node].live = Bytes(entry.path());
    model->live[Normal(entry.path())] = node;
  }
  // Files found at Begin count as both synced and folder-synced.
  model->durable = model->live;
  SetFileOpRecorder(&Record);
}

void End() {
  SetFileOpRecorder(nullptr);
  model.reset();
}

void CutNow() {
  if (!model) return;
  // Recording stops before the tree is rewritten below.
  SetFileOpRecorder(nullptr);
  std::error_code ec;
  std::vector<fs::path> present;
  for (const auto& entry : fs::recursive_directory_iterator(model->root, ec)) {
    // Folders are left in place; only files and links are removed, and create_directories remakes
    // any folder that a durable name needs.
    if (entry.is_regular_file() || entry.is_symlink()) present.push_back(entry.path());
  }
  for (const fs::path& p : present) fs::remove(p, ec);
  for (const auto& [name, node] : model->durable) {
    fs::create_directories(name.parent_path(), ec);
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    const std::string bytes = AfterCut(model->nodes[node], model->random);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // With the model gone, a later CutNow or End leaves the files alone.
  model.reset();
}

}  // namespace rgm::power_cut
