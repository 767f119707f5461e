#include "engine/fields/FieldQuery.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fields/Fields.h"

namespace sl {

std::string FullPath(const Object* obj) {
    const GameObject* go = dynamic_cast<const GameObject*>(obj);
    if (!go)
        if (auto* c = dynamic_cast<const Component*>(obj)) go = c->gameObject();
    if (!go) return {};
    std::string p = go->scene() ? go->scene()->name() + "/" : std::string();
    return p + go->Path();
}

GameObject* FieldValue::targetObject() const {
    if (auto* go = dynamic_cast<GameObject*>(target)) return go;
    if (auto* c = dynamic_cast<Component*>(target)) return c->gameObject();
    return nullptr;
}

namespace {

nlohmann::json RefJson(Object* o) { return o ? nlohmann::json(FullPath(o)) : nlohmann::json(); }

class FieldFinder : public Inspector {
public:
    explicit FieldFinder(std::string_view name) : name_(name) {}
    void Field(std::string_view n, const nlohmann::json& v) override {
        if (n == name_ && !found) found = FieldValue{false, v, nullptr};
    }
    void Reference(std::string_view n, Object* target) override {
        if (n == name_ && !found) found = FieldValue{true, RefJson(target), target};
    }
    void References(std::string_view n, const std::vector<Object*>& targets) override {
        if (n != name_ || found) return;
        nlohmann::json a = nlohmann::json::array();
        for (Object* t : targets) a.push_back(RefJson(t));
        found = FieldValue{false, a, nullptr};
    }
    std::optional<FieldValue> found;

private:
    std::string_view name_;
};

class JsonCollector : public Inspector {
public:
    void Field(std::string_view n, const nlohmann::json& v) override { out[std::string(n)] = v; }
    void Reference(std::string_view n, Object* t) override { out[std::string(n)] = RefJson(t); }
    void References(std::string_view n, const std::vector<Object*>& ts) override {
        nlohmann::json a = nlohmann::json::array();
        for (Object* t : ts) a.push_back(RefJson(t));
        out[std::string(n)] = a;
    }
    nlohmann::json out = nlohmann::json::object();
};

} // namespace

nlohmann::json InspectToJson(Component& c) {
    JsonCollector j;
    c.Inspect(j);
    return j.out;
}

FieldQueryResult QueryField(GameObject* go, std::string_view chain) {
    FieldQueryResult r;
    GameObject* cur = go;
    while (true) {
        auto arrow = chain.find('>');
        std::string_view seg = chain.substr(0, arrow);
        auto dot = seg.find('.');
        if (dot == std::string_view::npos) {
            r.error = "field \"" + std::string(seg) + "\" must be written Component.field";
            return r;
        }
        std::string_view comp = seg.substr(0, dot), field = seg.substr(dot + 1);
        if (!cur) {
            r.error = "reference before \"" + std::string(seg) + "\" is empty";
            return r;
        }
        Component* c = cur->GetComponentByName(comp);
        if (!c) {
            r.error = "no component " + std::string(comp) + " on " + FullPath(cur);
            return r;
        }
        FieldFinder finder(field);
        c->Inspect(finder);
        if (!finder.found) {
            r.error = std::string(comp) + " has no inspectable field " + std::string(field);
            return r;
        }
        if (arrow == std::string_view::npos) {
            r.field = finder.found;
            return r;
        }
        if (!finder.found->isReference) {
            r.error = std::string(seg) + " is not a reference";
            return r;
        }
        cur = finder.found->targetObject();
        chain.remove_prefix(arrow + 1);
    }
}

} // namespace sl
