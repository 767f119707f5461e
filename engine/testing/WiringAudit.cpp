#include "engine/testing/WiringAudit.h"

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fields/FieldQuery.h"
#include "engine/world/World.h"

namespace sl {
namespace {

class EmptyReferences : public Inspector {
public:
    EmptyReferences(const std::vector<std::string_view>& optional, const Component& component, std::string path,
                    std::vector<WiringProblem>& out)
        : optional_(optional), component_(component), name_(component.TypeName()), path_(std::move(path)), out_(out) {}
    void Field(std::string_view, const nlohmann::json&) override {}
    void Reference(std::string_view name, Object* target) override {
        if (!target && !Optional(name)) out_.push_back({path_, name_ + "." + std::string(name)});
    }
    void References(std::string_view name, const std::vector<Object*>& targets) override {
        for (std::size_t i = 0; i < targets.size(); ++i)
            if (!targets[i] && !Optional(name))
                out_.push_back({path_, name_ + "." + std::string(name) + "[" + std::to_string(i) + "]"});
    }

private:
    // "Type.field" names the field of a component of that type or of a type derived from it.
    bool Optional(std::string_view name) const {
        for (std::string_view entry : optional_) {
            const std::size_t dot = entry.rfind('.');
            if (dot != std::string_view::npos && entry.substr(dot + 1) == name && component_.IsA(entry.substr(0, dot)))
                return true;
        }
        return false;
    }
    const std::vector<std::string_view>& optional_;
    const Component& component_;
    std::string name_, path_;
    std::vector<WiringProblem>& out_;
};

void Walk(GameObject* go, const std::vector<std::string_view>& optional, std::vector<WiringProblem>& out) {
    for (auto& c : go->components()) {
        if (c->IsPendingDestroy()) continue;
        EmptyReferences in(optional, *c, FullPath(go), out);
        c->Inspect(in);
    }
    for (Transform* child : go->transform()->children()) Walk(child->gameObject(), optional, out);
}

} // namespace

std::vector<WiringProblem> AuditWiring(const std::vector<std::string_view>& optional) {
    std::vector<WiringProblem> out;
    World::Get().scenes().BuildDeferred(); // every reference the scenes will have
    for (Scene* s : World::Get().scenes().loadedScenes())
        for (GameObject* root : s->GetRootGameObjects()) Walk(root, optional, out);
    return out;
}

} // namespace sl
