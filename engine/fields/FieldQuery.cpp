#include "engine/fields/FieldQuery.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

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

// Offers one value for one field and notes what became of it.
class FieldWriter : public Inspector {
public:
    FieldWriter(std::string_view name, const nlohmann::json& value, const ObjectResolver& resolve)
        : name_(name), value_(value), resolve_(resolve) {}
    const nlohmann::json* Incoming(std::string_view n) override {
        if (n != name_ || offered_) return nullptr;
        offered_ = true;
        return &value_;
    }
    GameObject* ObjectNamed(const nlohmann::json& v) override { return resolve_ ? resolve_(v) : nullptr; }
    void Refused(std::string_view, std::string reason) override {
        if (refusal.empty()) refusal = std::move(reason);
    }
    void Field(std::string_view n, const nlohmann::json& v) override { Note(n, v); }
    void Reference(std::string_view n, Object* target) override { Note(n, RefJson(target)); }
    void References(std::string_view n, const std::vector<Object*>& targets) override {
        nlohmann::json a = nlohmann::json::array();
        for (Object* t : targets) a.push_back(RefJson(t));
        Note(n, a);
    }
    bool offered() const { return offered_; }
    std::optional<nlohmann::json> after; // the field's value once written
    std::string refusal;

private:
    void Note(std::string_view n, const nlohmann::json& v) {
        if (n == name_ && !after) after = v;
    }
    std::string_view name_;
    const nlohmann::json& value_;
    const ObjectResolver& resolve_;
    bool offered_ = false;
};

} // namespace

FieldWriteResult SetField(GameObject* go, std::string_view chain, const nlohmann::json& value,
                          const ObjectResolver& resolve) {
    FieldWriteResult r;
    // Everything before the last '>' leads to the object whose field is written.
    const auto arrow = chain.rfind('>');
    if (arrow != std::string_view::npos) {
        FieldQueryResult lead = QueryField(go, chain.substr(0, arrow));
        if (!lead.field) {
            r.error = lead.error;
            return r;
        }
        if (!lead.field->isReference) {
            r.error = std::string(chain.substr(0, arrow)) + " is not a reference";
            return r;
        }
        go = lead.field->targetObject();
        if (!go) {
            r.error = "reference before \"" + std::string(chain.substr(arrow + 1)) + "\" is empty";
            return r;
        }
        chain.remove_prefix(arrow + 1);
    }
    const auto dot = chain.find('.');
    if (dot == std::string_view::npos) {
        r.error = "field \"" + std::string(chain) + "\" must be written Component.field";
        return r;
    }
    std::string_view comp = chain.substr(0, dot), field = chain.substr(dot + 1);
    Component* c = go ? go->GetComponentByName(comp) : nullptr;
    if (!c) {
        r.error = "no component " + std::string(comp) + " on " + FullPath(go);
        return r;
    }
    FieldWriter writer(field, value, resolve);
    c->Inspect(writer);
    if (!writer.offered() || !writer.after) {
        r.error = std::string(comp) + " has no inspectable field " + std::string(field);
    } else if (!writer.refusal.empty()) {
        r.error = std::string(comp) + "." + std::string(field) + " " + writer.refusal;
    } else {
        r.ok = true;
        r.value = *writer.after;
    }
    return r;
}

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
