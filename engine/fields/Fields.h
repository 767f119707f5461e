#pragma once
// Inspectable fields. A component lists its fields through Inspect(Inspector&); an Inspector
// receives each one as a JSON value, and references as the object or component they point at, so
// that a dump can print their paths and a script can follow them.
//
//     void Inspect(sl::Inspector& in) override {
//         Base::Inspect(in);
//         SL_FIELDS(in, isInfoOn, isMode2On, planetOrbitsIndex, sunCard);
//     }
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace sl {

class Object;

class Inspector {
public:
    virtual ~Inspector() = default;
    virtual void Field(std::string_view name, const nlohmann::json& value) = 0;
    // A reference field (GameObject or Component), possibly empty.
    virtual void Reference(std::string_view name, Object* target) = 0;
    // A list of references.
    virtual void References(std::string_view name, const std::vector<Object*>& targets) = 0;

    template <typename T> void Value(std::string_view name, const T& v);
};

// JSON forms of the engine's value types.
inline nlohmann::json ToJson(const Vector2& v) { return {v.x, v.y}; }
inline nlohmann::json ToJson(const Vector3& v) { return {v.x, v.y, v.z}; }
inline nlohmann::json ToJson(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
inline nlohmann::json ToJson(const Quaternion& q) { return ToJson(q.EulerAngles()); }
inline nlohmann::json ToJson(const Color& c) { return {c.r, c.g, c.b, c.a}; }
inline nlohmann::json ToJson(const Color32& c) { return {c.r, c.g, c.b, c.a}; }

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
concept JsonConvertible = requires(const T& v, nlohmann::json& j) { j = v; };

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
} // namespace detail

template <typename T> void Inspector::Value(std::string_view name, const T& v) {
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

// Splits "a, b, c" into names, for SL_FIELDS.
std::vector<std::string_view> SplitFieldNames(std::string_view names);

template <typename... T> void InspectFields(Inspector& in, std::string_view names, const T&... values) {
    auto list = SplitFieldNames(names);
    std::size_t i = 0;
    (in.Value(list[i++], values), ...);
}

#define SL_FIELDS(inspector, ...) ::sl::InspectFields(inspector, #__VA_ARGS__, __VA_ARGS__)

} // namespace sl
