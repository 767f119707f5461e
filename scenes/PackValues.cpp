/*
 * Loads the download menu's words and content modules from JSON and answers lookups on them.
 * LoadPackValues fills a PackValues in one pass; the other methods read that copy and change
 * nothing in it.
 */
#include "scenes/PackValues.h"

#include "content/SceneNames.h"
#include "scenes/kit/SceneValues.h"

namespace starlume {

std::vector<std::string> PackValues::Keys() const {
    std::vector<std::string> keys;
    for (const PackModuleValues& module : modules) keys.push_back(module.key);
    return keys;
}

const PackModuleValues* PackValues::ModuleOpening(std::string_view sceneName) const {
    // The first match wins. The pointer leads into `modules`, so it lasts only while that vector
    // is alive and unchanged.
    for (const PackModuleValues& m : modules)
        if (scene_names::NonArSceneFor(m.scene) == sceneName) return &m;
    return nullptr;
}

std::string PackValues::DownloadNoteFor(const PackModuleValues& module) const {
    std::string note = downloadNote;
    constexpr std::string_view kSlot = "{title}";
    // Works on a copy, so `downloadNote` keeps its slot for the next module. One "{title}" is
    // replaced; a note without it comes back as it stands.
    if (const auto at = note.find(kSlot); at != std::string::npos) note.replace(at, kSlot.size(), module.title);
    return note;
}

PackValues LoadPackValues() {
    return kit::LoadSceneValues<PackValues>("scenes/packs.json", [](FieldReader& in, PackValues& v) {
        in.Text("title", v.title);
        in.Text("intro", v.intro);
        in.TextList("groups", v.groups);
        in.ObjectList("modules", v.modules, [](FieldReader& m, PackModuleValues& module) {
            m.Text("key", module.key);
            m.Text("title", module.title);
            m.Text("scene", module.scene);
            m.Number("group", module.group);
            m.Text("blurb", module.blurb);
            m.TextList("bodies", module.bodies);
            m.Number("turn", module.turn);
        });
        in.Numbers("fallbackColor", v.fallbackColor);
        in.Number("depth", v.depth);
        in.Text("downloadNote", v.downloadNote);
    });
}

} // namespace starlume
