#include "catalogue/Lookups.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "catalogue/records/EnumNames.h"

namespace starlume {
namespace {

std::string Lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return out;
}

std::string Capitalised(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return out;
}

template <class Element> const Element* FirstContaining(const std::vector<Element>& list, std::string_view objectName) {
    for (const Element& element : list)
        if (element.name.find(objectName) != std::string::npos) return &element;
    return nullptr;
}

} // namespace

std::shared_ptr<SO_HeavenlyBody_Details> FindByTagAndName(const HeavenlyBodyList& records, std::string_view tag,
                                                          std::string_view name) {
    const std::string wantedTag = Lowered(tag);
    std::shared_ptr<SO_HeavenlyBody_Details> match;
    for (const auto& record : records)
        if (record && Lowered(NameOf(record->type)) == wantedTag && record->objectName == name) match = record;
    return match;
}

std::shared_ptr<SO_HeavenlyBody_Details> FindExplorerDetails(const HeavenlyBodyList& records,
                                                             std::string_view bodyName) {
    const std::string_view firstWord = bodyName.substr(0, bodyName.find(' '));
    for (const auto& record : records)
        if (record && record->objectName == firstWord) return record;
    return nullptr;
}

const ObjectPart* FindInteriorLayer(const SO_HeavenlyBody_Details& record, std::string_view layerName) {
    const std::string wanted = Capitalised(layerName);
    for (const ObjectPart& layer : record.parts)
        if (NameOf(layer.part) == wanted) return &layer;
    return nullptr;
}

const Data_Moons::MoonData* FindMoonData(const Data_Moons& list, std::string_view objectName) {
    return FirstContaining(list.moons, objectName);
}

const Data_Satellites::SatelliteData* FindSatelliteData(const Data_Satellites& list, std::string_view objectName) {
    return FirstContaining(list.satellites, objectName);
}

const Data_Stars::StarData* FindStarData(const Data_Stars& list, std::string_view objectName) {
    return FirstContaining(list.stars, objectName);
}

const Data_Asteroids::AsteroidData* FindAsteroidData(const Data_Asteroids& list, std::string_view objectName) {
    return FirstContaining(list.asteroids, objectName);
}

const std::array<float, 3>* FindSatelliteDimensions(const Data_Satellites& list, std::string_view objectName) {
    for (const auto& probe : list.satellites)
        if (probe.name == objectName) return &probe.dimensions;
    return nullptr;
}

} // namespace starlume
