#pragma once
// Whole-file reads and crash-safe whole-file writes.
//
//   if (!Engine::WriteFileAtomic(dir / "WordMaster.json", body)) ...;
//   auto text = Engine::ReadFile(dir / "WordMaster.json");   // nullopt: none
//
// WriteFileAtomic writes the bytes to a new temporary file in the target's
// folder, syncs it, renames it over the target and then syncs the folder, so
// after a crash or power cut the target holds either its old content or the
// whole new one, never a part. The folder is created when missing. On any
// failure (logged) the target is left as it was, the temporary file is
// removed and the answer is false.
//
// ReadFile answers the file's bytes, or nullopt when there is no regular
// file at the path or it cannot be read (the latter logged).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);
std::optional<std::string> ReadFile(const std::filesystem::path& path);

}  // namespace Engine
