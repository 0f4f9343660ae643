// A simulated power cut, for the crash tests.
//
// While recording, every successful file operation of base/file_ops.h below
// a root folder is replayed on a model of the disk:
//   - each file keeps the bytes that were on the disk at its last sync (the
//     bytes found at Begin for a file that was already there) beside the
//     bytes the process sees;
//   - each folder keeps the names that its last folder sync put on the disk
//     (the names found at Begin count as synced).
// CutNow then leaves below the root what the disk would hold after a power
// cut at that point: only the names made durable by a folder sync, each with
// the bytes of its last sync, and of the bytes written since then each
// 512-byte sector kept whole, lost, or torn (its first part new, the rest
// old), chosen by a generator seeded at Begin; a file whose size changed
// since its sync keeps its old or its new size. Creations, renames and
// removals not followed by a folder sync are undone. Folders themselves are
// taken as durable once created.
//
// Use in a forked child of a test:
//   power_cut::Begin(root, seed);  ArmPowerCut(n, &power_cut::CutNow);
//   RunSequence();  power_cut::CutNow();   // a cut after the sequence
#pragma once

#include <cstdint>
#include <filesystem>

namespace rgm::power_cut {

// Starts recording below `root`: its files as they are count as on the disk.
void Begin(const std::filesystem::path& root, std::uint32_t seed);

// Rewrites the files below the root as a power cut now would leave them and
// stops recording. Does nothing when not recording.
void CutNow();

// Stops recording without touching the files.
void End();

}  // namespace rgm::power_cut
