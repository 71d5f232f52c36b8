/*
 * Keeps the warning strip in step with the list of files that DTCtr reports as unsaved, asking for
 * it on each update and rewriting the text only when the number of files changes.
 */
#include "scene/save_warning.h"

#include <vector>

#include "core/dt_ctr.h"
#include "engine/ui/graphic.h"
#include "scene/scene_file.h"

namespace scene {

std::string SaveWarning::Message(const std::vector<std::string>& files) {
    if (files.empty()) return "";
    std::string names;
    // Joins the names as a sentence would: "a", "a and b", "a, b and c".
    for (size_t i = 0; i < files.size(); ++i) names += (i == 0 ? "" : i + 1 == files.size() ? " and " : ", ") + files[i];
    return "Progress is not being saved: " + names + " cannot be opened (see the log). " +
           (files.size() == 1 ? "The file is left as it is." : "The files are left as they are.");
}

void SaveWarning::Update() {
    const std::vector<std::string> files = DTCtr::UnsavedFiles();
    // With no files the count equals the starting 0, so the strip stays as the layout left it.
    if (files.size() == shownFor_) return;
    shownFor_ = files.size();
    text->text = Message(files);
    strip->SetActive(!files.empty());
}

SaveWarning& BuildSaveWarning() {
    engine::GameObject* root = LoadSceneFile("save_warning.json");
    auto* warning = root->AddComponent<SaveWarning>();
    warning->strip = &Require(*root, "Strip");
    warning->text = &RequireComponent<engine::Text>(Require(*root, "Strip/TxWarning"), "text");
    return *warning;
}

}  // namespace scene
