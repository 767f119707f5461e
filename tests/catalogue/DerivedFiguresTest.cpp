// Figures that follow from other figures of the same record (a surface area from the radius, a
// perihelion from the semi-major axis and eccentricity, a period from Kepler's third law) must
// agree with them within the rounding rule of assets/README.md. The rule is about the digits as
// written, which the loaded records no longer keep, so the record files are read as JSON.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempAssets.h"
#include "catalogue/JsonFile.h"

namespace starlume {
namespace {

using nlohmann::json;
constexpr double kPi = std::numbers::pi;

// What the formulas leave out: a body's flattening, the planet's own mass in Kepler's law.
constexpr double kAllowance = 0.001;
constexpr double kG = 6.6743e-11; // m³/(kg s²)
constexpr double kSolarMass = 1.98841e30; // kg (the nominal GM of the Sun over G)
constexpr double kSolarRadius = 6.957e8; // m
constexpr double kDaysPerAuOrbit = 365.2568983; // one orbit of 1 AU about the Sun, in days

// The values a written figure stands for.
struct Range {
    double lo, hi;
};

// A unit as written after the figure, and what one of it is in the relation's units. A
// logarithmic unit writes the figure as log10 of the quantity ("log g 4.3", in cm/s²).
struct Unit {
    std::string_view text;
    double factor;
    bool logarithmic = false;
};

struct Field {
    const char* name;
    std::vector<Unit> units; // a JSON number has the unit ""
};

struct Relation {
    const char* kind;
    Field derived;
    std::vector<Field> inputs;
    double (*formula)(const std::vector<double>&);
    bool (*applies)(const json&) = nullptr;
};

// ---- Reading a written figure ----------------------------------------------------------------

struct Figure {
    double value, half; // the figure stands for value ± half
    std::string_view rest; // what follows it, spaces skipped
};

bool Consume(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

std::optional<int> SuperscriptExponent(std::string_view& text) {
    static const std::pair<std::string_view, int> digits[] = {{"⁰", 0}, {"¹", 1}, {"²", 2}, {"³", 3}, {"⁴", 4},
                                                              {"⁵", 5}, {"⁶", 6}, {"⁷", 7}, {"⁸", 8}, {"⁹", 9}};
    const bool negative = Consume(text, "⁻");
    std::optional<int> exponent;
    for (bool more = true; more;) {
        more = false;
        for (const auto& [glyph, digit] : digits)
            if (Consume(text, glyph)) {
                exponent = exponent.value_or(0) * 10 + digit;
                more = true;
            }
    }
    if (exponent && negative) *exponent = -*exponent;
    return exponent;
}

// The first figure in a display string: "about 1,550", "−0.1", "7.35 × 10²² kg",
// "61.4 billion km²". Trailing zeros of a whole number are not counted as digits.
std::optional<Figure> FirstFigure(std::string_view text) {
    const auto start = std::find_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (start == text.end()) return std::nullopt;
    const std::string_view before = text.substr(0, start - text.begin());
    const bool negative = before.ends_with("−") || before.ends_with("-");
    text.remove_prefix(before.size());

    std::string digits;
    std::size_t decimals = 0;
    bool point = false;
    while (!text.empty()) {
        const char c = text.front();
        if (c >= '0' && c <= '9') {
            digits += c;
            if (point) ++decimals;
        } else if (c == ',' && !point && text.size() > 1 && text[1] >= '0' && text[1] <= '9') {
            // a thousands separator
        } else if (c == '.' && !point && text.size() > 1 && text[1] >= '0' && text[1] <= '9') {
            digits += c;
            point = true;
        } else {
            break;
        }
        text.remove_prefix(1);
    }
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    double half = 0.5 * std::pow(10.0, -static_cast<double>(decimals));
    if (!point) {
        std::size_t zeros = 0;
        while (zeros + 1 < digits.size() && digits[digits.size() - 1 - zeros] == '0') ++zeros;
        half = 0.5 * std::pow(10.0, static_cast<double>(zeros));
    }

    std::string_view after = text;
    if (Consume(after, " × 10"))
        if (const auto exponent = SuperscriptExponent(after)) {
            value *= std::pow(10.0, *exponent);
            half *= std::pow(10.0, *exponent);
            text = after;
        }
    static const std::pair<std::string_view, double> scales[] = {
        {" thousand", 1e3}, {" million", 1e6}, {" billion", 1e9}, {" trillion", 1e12}};
    for (const auto& [word, scale] : scales) {
        after = text;
        if (Consume(after, word) && (after.empty() || after.front() == ' ')) {
            value *= scale;
            half *= scale;
            text = after;
        }
    }
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return Figure{negative ? -value : value, half, text};
}

// ---- Checking one relation on one record -----------------------------------------------------

struct Verdict {
    enum Outcome { NotApplicable, Agrees, Disagrees } outcome;
    std::string message;
};

struct Reading {
    std::optional<Range> range; // none: the record writes no figure ("not measured")
    std::string problem;
    const Unit* unit = nullptr;
};

Reading Read(const json& record, const Field& field) {
    if (!record.contains(field.name)) return {};
    const json& value = record[field.name];
    if (!value.is_string() && !value.is_number())
        return {std::nullopt, std::string(field.name) + " is neither text nor a number"};
    // A JSON number counts with the digits it is written with, as text does.
    const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    const auto figure = FirstFigure(text);
    if (!figure) return {};
    for (const Unit& unit : field.units) {
        const std::string_view rest = figure->rest;
        const bool matches =
            unit.text.empty() ? rest.empty() : rest == unit.text || rest.starts_with(std::string(unit.text) + " ");
        if (!matches) continue;
        double lo = figure->value - figure->half, hi = figure->value + figure->half;
        if (unit.logarithmic) {
            lo = std::pow(10.0, lo);
            hi = std::pow(10.0, hi);
        }
        return {Range{unit.factor * lo, unit.factor * hi}, "", &unit};
    }
    return {std::nullopt, std::string(field.name) + " \"" + text + "\" has no unit this check knows"};
}

std::string InWrittenUnits(double value, const Unit& unit) {
    std::ostringstream out;
    out.precision(6);
    out << (unit.logarithmic ? std::log10(value / unit.factor) : value / unit.factor);
    return out.str();
}

// The derived figure agrees when the values it stands for meet the values the formula gives for
// its inputs anywhere within theirs, widened by the allowance.
Verdict Check(const json& record, const Relation& relation) {
    if (record.value("kind", "") != relation.kind) return {Verdict::NotApplicable, ""};
    if (relation.applies && !relation.applies(record)) return {Verdict::NotApplicable, ""};
    const std::string name = record.value("objectName", "?") + ": ";

    const Reading derived = Read(record, relation.derived);
    if (!derived.problem.empty()) return {Verdict::Disagrees, name + derived.problem};
    std::vector<Range> inputs;
    for (const Field& field : relation.inputs) {
        const Reading input = Read(record, field);
        if (!input.problem.empty()) return {Verdict::Disagrees, name + input.problem};
        if (!input.range) return {Verdict::NotApplicable, ""};
        inputs.push_back(*input.range);
    }
    if (!derived.range) return {Verdict::NotApplicable, ""};

    // Each formula is monotonic in each input, so its extremes lie at the corners.
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    std::vector<double> x(inputs.size());
    for (unsigned corner = 0; corner < (1u << inputs.size()); ++corner) {
        for (std::size_t i = 0; i < inputs.size(); ++i) x[i] = (corner >> i & 1u) ? inputs[i].hi : inputs[i].lo;
        const double y = relation.formula(x);
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    lo -= kAllowance * std::fabs(lo);
    hi += kAllowance * std::fabs(hi);
    if (derived.range->hi >= lo && derived.range->lo <= hi) return {Verdict::Agrees, ""};

    std::string from;
    for (const Field& field : relation.inputs) from += (from.empty() ? "" : ", ") + std::string(field.name);
    return {Verdict::Disagrees, name + relation.derived.name + " " + record[relation.derived.name].dump() +
                                    " does not follow from " + from + ", which give " +
                                    InWrittenUnits(lo, *derived.unit) + " to " + InWrittenUnits(hi, *derived.unit)};
}

// ---- The relations ---------------------------------------------------------------------------

double Sphere(double r) { return 4.0 / 3.0 * kPi * r * r * r; }

bool OrbitsTheSun(const json& record) {
    return record.value("type", "") != "STAR" && (!record.contains("satelliteOf") || record["satelliteOf"].is_null());
}

const std::vector<Relation>& Relations() {
    const Unit km{"km", 1e3}, m{"m", 1}, kmBare{"", 1e3}, kg{"kg", 1}, au{"AU", 1};
    const Field moonRadius{"equatorialRadius", {kmBare}}, moonMass{"mass", {kg}};
    const Field area{"surfaceArea", {{"km²", 1e6}}};
    const Field density{"density", {{"g/cm³", 1e3}}};
    const Field scenePerihelion{"perihelionDistance", {{"", 1}}};
    static const std::vector<Relation> relations = {
        {"moon", area, {moonRadius}, [](const std::vector<double>& x) { return 4 * kPi * x[0] * x[0]; }},
        {"moon", {"volume", {{"km³", 1e9}}}, {moonRadius}, [](const std::vector<double>& x) { return Sphere(x[0]); }},
        {"moon", density, {moonRadius, moonMass}, [](const std::vector<double>& x) { return x[1] / Sphere(x[0]); }},
        {"moon",
         {"surfaceGravity", {{"m/s²", 1}}},
         {moonRadius, moonMass},
         [](const std::vector<double>& x) { return kG * x[1] / (x[0] * x[0]); }},
        {"moon",
         {"equatorialCircumference", {kmBare}},
         {moonRadius},
         [](const std::vector<double>& x) { return 2 * kPi * x[0]; }},
        {"planet", area, {{"radius", {km}}}, [](const std::vector<double>& x) { return 4 * kPi * x[0] * x[0]; }},
        {"asteroid",
         {"meanDensity", {{"g/cm³", 1e3}}},
         {{"meanRadius", {km, m}}, {"mass", {kg}}},
         [](const std::vector<double>& x) { return x[1] / Sphere(x[0]); }},
        {"star",
         {"starSurfaceGravity", {{"", 0.01, true}}},
         {{"starRadius", {{"solar radii", kSolarRadius}}}, {"starMass", {{"solar masses", kSolarMass}}}},
         [](const std::vector<double>& x) { return kG * x[1] / (x[0] * x[0]); }},
        {"heavenlyBody",
         scenePerihelion,
         {{"semiMajorAxis", {{"", 1}}}, {"orbitalEccentricity", {{"", 1}}}},
         [](const std::vector<double>& x) { return x[0] * (1 - x[1]); }},
        {"heavenlyBody",
         {"orbitalPeriod", {{"", 1}}},
         {{"semiMajorAxis", {{"", 0.1}}}}, // 10 scene units per AU
         [](const std::vector<double>& x) { return kDaysPerAuOrbit * std::pow(x[0], 1.5); },
         OrbitsTheSun},
        {"comet",
         {"semimajorAxis", {au}},
         {{"perihelion", {au}}, {"aphelion", {au}}},
         [](const std::vector<double>& x) { return (x[0] + x[1]) / 2; }},
        {"comet",
         {"orbitalPeriod", {{"years", 365.25}}},
         {{"semimajorAxis", {au}}},
         [](const std::vector<double>& x) { return kDaysPerAuOrbit * std::pow(x[0], 1.5); }},
    };
    return relations;
}

const Relation& RelationFor(std::string_view kind, std::string_view derived) {
    for (const Relation& relation : Relations())
        if (relation.kind == kind && relation.derived.name == derived) return relation;
    throw std::logic_error("no relation for " + std::string(derived));
}

// ---- Tests -----------------------------------------------------------------------------------

TEST(DerivedFigures, EveryRecordAgreesWithItsOwnFigures) {
    const auto records = PackagedAssets() / "records";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(records))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << records;

    std::map<const Relation*, int> checked;
    for (const auto& file : files) {
        const JsonFileResult read = ReadJsonFile(file);
        ASSERT_TRUE(read.document) << file << ": " << read.error;
        for (const Relation& relation : Relations()) {
            const Verdict verdict = Check(*read.document, relation);
            if (verdict.outcome != Verdict::NotApplicable) ++checked[&relation];
            EXPECT_NE(verdict.outcome, Verdict::Disagrees)
                << std::filesystem::relative(file, records).generic_string() << ": " << verdict.message;
        }
    }
    // A relation that meets no record has a kind or field name the content no longer uses.
    for (const Relation& relation : Relations())
        EXPECT_GT(checked[&relation], 0) << relation.kind << " " << relation.derived.name;
}

// Records written with the faults this check is for, and with the rounding it must let pass.
TEST(DerivedFigures, RoundingPassesAndRealDisagreementsFail) {
    struct Case {
        const char* what;
        const char* derived;
        json record;
        Verdict::Outcome expected;
    };
    const json neptune = {{"kind", "heavenlyBody"},
                          {"type", "PLANET"},
                          {"semiMajorAxis", 301.809109},
                          {"orbitalEccentricity", 0.0113},
                          {"orbitalPeriod", 60189}};
    const json moon = {{"kind", "moon"}, {"objectName", "Moon"}, {"equatorialRadius", "1,738.1"}};
    const json deimos = {{"kind", "moon"}, {"objectName", "Deimos"}, {"equatorialRadius", "6.2"}};
    const json betelgeuse = {
        {"kind", "star"}, {"starRadius", "about 760 solar radii"}, {"starMass", "about 17 solar masses"}};
    const json apophis = {{"kind", "asteroid"}, {"meanRadius", "about 170 m"}, {"meanDensity", "about 3 g/cm³"}};
    const json halley = {{"kind", "comet"}, {"semimajorAxis", "17.8 AU"}};
    const auto with = [](json record, const char* field, json value) {
        record[field] = std::move(value);
        return record;
    };
    const Case cases[] = {
        {"perihelion 0.44% short of a (1 - e)", "perihelionDistance", with(neptune, "perihelionDistance", 297.096475),
         Verdict::Disagrees},
        {"period 0.6% longer than Kepler's law gives", "orbitalPeriod", neptune, Verdict::Disagrees},
        {"a moon takes no period from the Sun", "orbitalPeriod", with(neptune, "satelliteOf", "Earth"),
         Verdict::NotApplicable},
        {"area rounded from the radius, flattening allowed", "surfaceArea",
         with(moon, "surfaceArea", "37.9 million km²"), Verdict::Agrees},
        {"volume cut off instead of rounded", "volume", with(moon, "volume", "2.19 × 10¹⁰ km³"), Verdict::Disagrees},
        {"area written in the wrong unit", "surfaceArea", with(moon, "surfaceArea", "37.9 million km"),
         Verdict::Disagrees},
        {"'about' does not excuse the arithmetic", "surfaceArea", with(deimos, "surfaceArea", "about 520 km²"),
         Verdict::Disagrees},
        {"a whole number's trailing zero is not a digit", "surfaceArea", with(deimos, "surfaceArea", "about 480 km²"),
         Verdict::Agrees},
        {"log g far from G M / R²", "starSurfaceGravity", with(betelgeuse, "starSurfaceGravity", "log g about −0.5"),
         Verdict::Disagrees},
        {"mass of an older, larger size", "meanDensity", with(apophis, "mass", "about 4 × 10¹⁰ kg (estimated)"),
         Verdict::Disagrees},
        {"an unmeasured mass checks nothing", "meanDensity", with(apophis, "mass", "not measured"),
         Verdict::NotApplicable},
        {"period a year off Kepler's law", "orbitalPeriod", with(halley, "orbitalPeriod", "about 76 years"),
         Verdict::Disagrees},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Verdict verdict = Check(c.record, RelationFor(c.record["kind"].get<std::string>(), c.derived));
        EXPECT_EQ(verdict.outcome, c.expected) << verdict.message;
    }
}

} // namespace
} // namespace starlume
