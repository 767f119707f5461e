#pragma once
// The kinds of body a printed card shows. The card list spells a kind as a word ("moon"); the
// loader parses it once into BodyKind, and nothing past the loader compares words. A kind's
// records and facts are its row in catalogue/KindRecords.h; its marker, panel and fact page in
// card mode are its row in ar/BodyKindRows.h.
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace starlume {

enum class BodyKind : std::int32_t { Planet, Sun, Moon, Probe, Star, Exoplanet, Galaxy, Comet, Asteroid };
inline constexpr int kBodyKindCount = static_cast<int>(BodyKind::Asteroid) + 1;

// The word of the card list, also the tag of a card's object.
std::string_view BodyKindName(BodyKind kind);
// Exact, case-sensitive; none for a word that names no kind.
std::optional<BodyKind> ParseBodyKind(std::string_view name);

// Planet and Sun cards carry the planet marker; every other kind a body marker.
constexpr bool IsPlanetCard(BodyKind kind) { return kind == BodyKind::Planet || kind == BodyKind::Sun; }

// Runs f(KindTag<K>{}) with the kind as a compile-time value, so that code written once over a
// kind's rows serves a kind known only at run time.
template <BodyKind K> struct KindTag { static constexpr BodyKind kKind = K; };

template <class F> void VisitBodyKind(BodyKind kind, F&& f) {
    [&]<int... I>(std::integer_sequence<int, I...>) {
        ((kind == static_cast<BodyKind>(I) ? (f(KindTag<static_cast<BodyKind>(I)>{}), 0) : 0), ...);
    }
    (std::make_integer_sequence<int, kBodyKindCount>{});
}

} // namespace starlume
