#pragma once
// Inspectable fields, readable and writable by name. A component lists its fields through
// Inspect(Inspector&); an Inspector receives each one as a JSON value, and references as the
// object or component they point at, so that a dump can print their paths and a script can follow
// them. The same listing writes: an inspector that holds a value for a field (Incoming) sets it
// while the component lists it.
//
//     void Inspect(sl::Inspector& in) override {
//         Base::Inspect(in);
//         SL_FIELDS(in, isInfoOn, isMode2On, planetOrbitsIndex, sunCard);
//         in.Property("value", value_, [this](float v) { SetValue(v); }); // written through a setter
//     }
//
// A member listed by SL_FIELDS (or passed to Value as a non-const lvalue) is written directly; an
// expression (`enabled()`, a cast, a const member) is read-only; Property writes through a setter
// where the component must react to the change. Values come in the JSON forms that reading gives:
// numbers, strings, booleans, [x, y(, z(, w))] for vectors and colours, Euler angles for
// rotations, whole numbers for enumerations, paths (or null) for references.
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace sl {

class Component;
class GameObject;
class Object;
class Transform;

class Inspector {
public:
    virtual ~Inspector() = default;
    virtual void Field(std::string_view name, const nlohmann::json& value) = 0;
    // A reference field (GameObject or Component), possibly empty.
    virtual void Reference(std::string_view name, Object* target) = 0;
    // A list of references.
    virtual void References(std::string_view name, const std::vector<Object*>& targets) = 0;

    // --- writing (readers keep the defaults) --------------------------------------------------
    // The value to write into the field `name`, or null to leave it.
    virtual const nlohmann::json* Incoming(std::string_view name) {
        (void)name;
        return nullptr;
    }
    // The object a written reference names (a path); null when it names nothing.
    virtual GameObject* ObjectNamed(const nlohmann::json& value) {
        (void)value;
        return nullptr;
    }
    // The write of `name` was refused, for `reason`.
    virtual void Refused(std::string_view name, std::string reason) {
        (void)name;
        (void)reason;
    }

    // Lists a field: written when the inspector holds a value for it, then read.
    template <typename T> void Value(std::string_view name, T& v);
    // Lists a read-only field.
    template <typename T> void Value(std::string_view name, const T& v);
    // Lists a field whose writes go through `set` (called with the new value).
    template <typename T, typename Setter> void Property(std::string_view name, const T& v, Setter&& set);

private:
    template <typename T> void Read(std::string_view name, const T& v);
};

// JSON forms of the engine's value types.
inline nlohmann::json ToJson(const Vector2& v) { return {v.x, v.y}; }
inline nlohmann::json ToJson(const Vector3& v) { return {v.x, v.y, v.z}; }
inline nlohmann::json ToJson(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
inline nlohmann::json ToJson(const Quaternion& q) { return ToJson(q.EulerAngles()); }
inline nlohmann::json ToJson(const Color& c) { return {c.r, c.g, c.b, c.a}; }
inline nlohmann::json ToJson(const Color32& c) { return {c.r, c.g, c.b, c.a}; }

// ... and back; false with the reason when the value has the wrong form.
bool FromJson(const nlohmann::json& j, Vector2& v, std::string& why);
bool FromJson(const nlohmann::json& j, Vector3& v, std::string& why);
bool FromJson(const nlohmann::json& j, Vector4& v, std::string& why);
bool FromJson(const nlohmann::json& j, Quaternion& q, std::string& why);
bool FromJson(const nlohmann::json& j, Color& c, std::string& why);
bool FromJson(const nlohmann::json& j, Color32& c, std::string& why);

namespace detail {
template <typename T> struct IsRef : std::false_type {};
template <typename T> struct IsRef<Ref<T>> : std::true_type {};
template <typename T> struct IsVector : std::false_type {};
template <typename T, typename A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T> struct IsArray : std::false_type {};
template <typename T, std::size_t N> struct IsArray<std::array<T, N>> : std::true_type {};
template <typename T> struct IsOptional : std::false_type {};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
concept HasToJson = requires(const T& v) {
    { ToJson(v) } -> std::convertible_to<nlohmann::json>;
};
template <typename T>
concept HasFromJson = requires(const nlohmann::json& j, T& v, std::string& why) {
    { FromJson(j, v, why) } -> std::convertible_to<bool>;
};
template <typename T>
concept JsonConvertible = requires(const T& v, nlohmann::json& j) {
    j = v;
};

template <typename T> Object* AsObject(const T& v) {
    if constexpr (IsRef<T>::value) return v.get();
    else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>)
        return const_cast<Object*>(static_cast<const Object*>(v));
    else return nullptr;
}
template <typename T> constexpr bool IsReferenceType() {
    return IsRef<T>::value ||
           (std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>);
}

template <typename T> nlohmann::json Plain(const T& v) {
    if constexpr (HasToJson<T>) return ToJson(v);
    else if constexpr (std::is_enum_v<T>) return static_cast<std::int64_t>(v);
    else if constexpr (IsOptional<T>::value) return v ? Plain(*v) : nlohmann::json();
    else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& e : v) a.push_back(Plain(e));
        return a;
    } else if constexpr (JsonConvertible<T>) {
        nlohmann::json j = v;
        return j;
    } else {
        return "<value>";
    }
}

// Where a written reference lands: the object itself, its transform, or its first component of
// the wanted type.
Transform* TransformOf(GameObject* go);
Component* FirstComponentWhere(GameObject* go, bool (*wanted)(const Component*));

template <typename T> bool ReferenceFromJson(const nlohmann::json& j, T*& out, Inspector& in, std::string& why) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) {
        why = "a reference is written as a path or null";
        return false;
    }
    GameObject* go = in.ObjectNamed(j);
    if (!go) {
        why = "no object at \"" + j.get<std::string>() + "\"";
        return false;
    }
    if constexpr (std::is_same_v<T, GameObject>) out = go;
    else if constexpr (std::is_same_v<T, Transform>) out = TransformOf(go);
    else
        out = dynamic_cast<T*>(
            FirstComponentWhere(go, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }));
    if (!out) {
        why = "the object at \"" + j.get<std::string>() + "\" has no component of the field's type";
        return false;
    }
    return true;
}

template <typename T> bool Assign(const nlohmann::json& j, T& v, Inspector& in, std::string& why) {
    if constexpr (IsRef<T>::value) {
        using Target = std::remove_cvref_t<decltype(*v.get())>;
        Target* target = nullptr;
        if (!ReferenceFromJson(j, target, in, why)) return false;
        v = T(target);
        return true;
    } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_pointer_t<T>>) {
        return ReferenceFromJson(j, v, in, why);
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        v = j;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return why = "must be true or false", false;
        v = j.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_integer()) return why = "must be a whole number", false;
        const bool fits =
            j.is_number_unsigned() ? std::in_range<T>(j.get<std::uint64_t>()) : std::in_range<T>(j.get<std::int64_t>());
        if (!fits) return why = "is out of range", false;
        v = j.get<T>();
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return why = "must be a number", false;
        const double d = j.get<double>();
        if (!(d >= -static_cast<double>(std::numeric_limits<T>::max()) &&
              d <= static_cast<double>(std::numeric_limits<T>::max())))
            return why = "is out of range", false;
        v = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return why = "must be a string", false;
        v = j.get<std::string>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!Assign(j, raw, in, why)) return false;
        v = static_cast<T>(raw);
        return true;
    } else if constexpr (HasFromJson<T>) {
        return FromJson(j, v, why);
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        typename T::value_type inner = v.value_or(typename T::value_type{});
        if (!Assign(j, inner, in, why)) return false;
        v = std::move(inner);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return why = "must be a list", false;
        T out;
        out.reserve(j.size());
        for (const auto& e : j) {
            typename T::value_type item{};
            if (!Assign(e, item, in, why)) return false;
            out.push_back(std::move(item));
        }
        v = std::move(out);
        return true;
    } else if constexpr (IsArray<T>::value) {
        if (!j.is_array() || j.size() != v.size()) return why = "must be a list of " + std::to_string(v.size()), false;
        T out = v;
        for (std::size_t i = 0; i < out.size(); ++i)
            if (!Assign(j[i], out[i], in, why)) return false;
        v = std::move(out);
        return true;
    } else {
        return why = "cannot be set from a script", false;
    }
}
} // namespace detail

template <typename T> void Inspector::Read(std::string_view name, const T& v) {
    if constexpr (detail::IsReferenceType<T>()) {
        Reference(name, detail::AsObject(v));
    } else if constexpr (detail::IsVector<T>::value || detail::IsArray<T>::value) {
        using E = std::remove_cvref_t<decltype(*std::begin(v))>;
        if constexpr (detail::IsReferenceType<E>()) {
            std::vector<Object*> targets;
            for (const auto& e : v) targets.push_back(detail::AsObject(e));
            References(name, targets);
        } else {
            Field(name, detail::Plain(v));
        }
    } else {
        Field(name, detail::Plain(v));
    }
}

template <typename T> void Inspector::Value(std::string_view name, T& v) {
    if (const nlohmann::json* incoming = Incoming(name)) {
        std::string why;
        if (!detail::Assign(*incoming, v, *this, why)) Refused(name, std::move(why));
    }
    Read(name, static_cast<const T&>(v));
}

template <typename T> void Inspector::Value(std::string_view name, const T& v) {
    if (Incoming(name)) Refused(name, "is read-only");
    Read(name, v);
}

template <typename T, typename Setter> void Inspector::Property(std::string_view name, const T& v, Setter&& set) {
    if (const nlohmann::json* incoming = Incoming(name)) {
        T next = v;
        std::string why;
        if (detail::Assign(*incoming, next, *this, why)) {
            set(next);
        } else {
            Refused(name, std::move(why));
        }
    }
    Read(name, v);
}

// Splits "a, b, c" into names, for SL_FIELDS.
std::vector<std::string_view> SplitFieldNames(std::string_view names);

template <typename... T> void InspectFields(Inspector& in, std::string_view names, T&&... values) {
    auto list = SplitFieldNames(names);
    std::size_t i = 0;
    (in.Value(list[i++], std::forward<T>(values)), ...);
}

#define SL_FIELDS(inspector, ...) ::sl::InspectFields(inspector, #__VA_ARGS__, __VA_ARGS__)

} // namespace sl
