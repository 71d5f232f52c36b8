#pragma once
// The interface's scene files: one JSON file per screen or popup under assets/scene/
// (the format is described in assets/scene/README.md), built into a tree of scene
// objects by one loader. The controllers then attach to the loaded tree by name and
// child order through Require / RequireChild, which fail with a message that names the
// file and the element, so a broken layout stops the start with a clear line instead of
// a crash somewhere later.

#include <nlohmann/json_fwd.hpp>

#include <stdexcept>
#include <string>

#include "engine/game_object.h"

namespace scene {

/// A scene file that cannot be read or built, or an element a controller needs that the
/// loaded tree lacks. The message names the file and the element.
class SceneFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Marks the root of a loaded file: which file it came from (for messages).
class SceneSource : public engine::Component {
public:
    std::string file;
};

/// The folder of the scene files (assets/scene).
std::string SceneFolder();
/// Replaces the folder (tests); an empty path restores the default.
void SetSceneFolder(std::string folder);

/// Loads `file` (a name in the scene folder) and builds it under `parent`; returns the
/// root. Throws SceneFileError.
engine::GameObject* LoadSceneFile(const std::string& file, engine::GameObject* parent = nullptr);
/// Builds a tree from an already parsed element; `file` names it in messages (and
/// resolves `include`s in the scene folder). Throws SceneFileError.
engine::GameObject* BuildSceneTree(const nlohmann::json& element, const std::string& file,
                                   engine::GameObject* parent = nullptr);

/// The object at `path` ("Box/BtClose") below `from`, or a SceneFileError naming the
/// file `from` was loaded from and both elements.
engine::GameObject& Require(engine::GameObject& from, const std::string& path);
/// Child `index` of `from`, or a SceneFileError.
engine::GameObject& RequireChild(engine::GameObject& from, int index);
/// The component T on `object`, or a SceneFileError naming what is missing (`what`).
template <class T>
T& RequireComponent(engine::GameObject& object, const char* what);

/// Gives a text element of a loaded tree another text id (a page that reuses a layout
/// with its own title); the shown text follows the chosen language.
void SetTextId(engine::GameObject& object, const std::string& id);

/// "file.json: element 'Root/Box'": where an object of a loaded tree comes from.
std::string DescribeElement(const engine::GameObject& object);

[[noreturn]] void ThrowMissing(const engine::GameObject& object, const std::string& what);

template <class T>
T& RequireComponent(engine::GameObject& object, const char* what) {
    if (T* c = object.GetComponent<T>()) return *c;
    ThrowMissing(object, std::string("has no ") + what);
}

}  // namespace scene
