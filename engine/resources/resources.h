#pragma once
// Packaged resources: loading by path under the resource root
// (Application::ResourceRoot(), "Client/Resources").
//
// A resource path is relative to the root, '/'-separated and has no
// extension ("Texts/Master/WordMaster"); each kind of asset probes its own
// file extensions in a fixed order and takes the first file that exists.
// Loads are synchronous and cache nothing (the framework's resource manager
// caches).
//
// Paths may come from data, so a path that is empty, absolute, or holds "..",
// a backslash or NUL is refused with a log line, as is a sheet's image name
// of that form. Every load answers null (a sheet: nullopt) when the path is
// refused, nothing of the kind exists there, or the file cannot be read or
// decoded; read and decode failures are logged, a file that does not exist is
// not (the caller decides whether that is an error).

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object_template.h"
#include "engine/resources/json_asset.h"
#include "engine/resources/text_asset.h"
#include "engine/resources/sprite.h"

namespace Engine {

class Resources {
public:
    // ---- Paths --------------------------------------------------------------
    // False, with a log line, for a path that must not be resolved.
    static bool IsSafePath(std::string_view path);
    // The same for a name that must be one segment of a path: no "/" either,
    // and not ".".
    static bool IsSafeSegment(std::string_view name);

    // ---- Loading by kind ----------------------------------------------------
    static std::shared_ptr<const TextAsset> LoadText(std::string_view path);        // .txt .json .csv .bytes
    static std::shared_ptr<const JsonAsset> LoadJson(std::string_view path);        // .json; invalid JSON is logged
    // .wav .ogg; the length is read from a WAV header (0 for other files).
    static std::shared_ptr<const AudioClip> LoadAudioClip(std::string_view path);
    // The object template registered under the path (Templates::Register).
    static std::shared_ptr<const ObjectTemplate> LoadTemplate(std::string_view path);
    // A sprite sheet: <path>.json, the atlas, names its image (a PNG beside
    // it) and the sprites' rectangles in pixels from the image's top-left.
    // All sprites in sheet order, sharing one decoded texture; an empty list
    // for a sheet without sprites. An atlas that does not parse, or a sprite
    // outside the image, fails the whole sheet with a log line.
    static std::optional<std::vector<std::shared_ptr<Sprite>>> LoadSprites(std::string_view path);

    // ---- Loading by type ----------------------------------------------------
    // Load<T> for T = TextAsset, JsonAsset, AudioClip, ObjectTemplate;
    // LoadAll<T> for T = Sprite.
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path);
    template <class T>
    static std::optional<std::vector<std::shared_ptr<T>>> LoadAll(std::string_view path);
};

template <>
inline std::shared_ptr<const TextAsset> Resources::Load<TextAsset>(std::string_view path) { return LoadText(path); }
template <>
inline std::shared_ptr<const JsonAsset> Resources::Load<JsonAsset>(std::string_view path) { return LoadJson(path); }
template <>
inline std::shared_ptr<const AudioClip> Resources::Load<AudioClip>(std::string_view path) { return LoadAudioClip(path); }
template <>
inline std::shared_ptr<const ObjectTemplate> Resources::Load<ObjectTemplate>(std::string_view path) {
    return LoadTemplate(path);
}
template <>
inline std::optional<std::vector<std::shared_ptr<Sprite>>> Resources::LoadAll<Sprite>(std::string_view path) {
    return LoadSprites(path);
}

}  // namespace Engine
