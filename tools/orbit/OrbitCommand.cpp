#include "tools/orbit/OrbitCommand.h"

#include <string>

#include <CLI/CLI.hpp>

#include "catalogue/ephemeris/Instant.h"
#include "catalogue/ephemeris/IsoDateTime.h"
#include "catalogue/ephemeris/SolarSystemSnapshot.h"
#include "tools/orbit/OrbitReport.h"

namespace starlume::orbit {

namespace {

struct Options {
    std::string date;
    bool realistic = false;
    bool json = false;
};

void describe(CLI::App& app, Options& options) {
    app.description("Prints where the solar-system explorer places each body for a date.\n"
                    "Realistic mode gives every planet's true heliocentric position (VSOP87) and the Moon's\n"
                    "geocentric one, as longitude and latitude in degrees on the J2000 ecliptic and distance\n"
                    "(AU; the Moon also in km), together with its scene position (10 scene units per AU,\n"
                    "Y towards ecliptic north, the Moon drawn 1.2 units from the Earth).\n"
                    "Display mode is the scene's simplified circular layout.");
    app.add_option("--date", options.date,
                   "UTC date-time: YYYY-MM-DD, YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS[.fff], "
                   "optionally ending in Z")
        ->required();
    app.add_flag("--realistic", options.realistic, "use true positions instead of display mode");
    app.add_flag("--json", options.json, "print JSON instead of a table");
}

} // namespace

int runOrbitCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                    DisplayModeProvider* display) {
    CLI::App app{"", "starlume-orbit"};
    Options options;
    describe(app, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int code = app.exit(error, out, err);
        return code == static_cast<int>(CLI::ExitCodes::Success) ? kExitOk : kExitUsage;
    }

    const ephemeris::IsoDateTimeParse parsed = ephemeris::parseIsoDateTime(options.date);
    if (!parsed.dateTime) {
        err << "starlume-orbit: " << parsed.error << "\n";
        return kExitUsage;
    }
    const ephemeris::CivilDateTime date = *parsed.dateTime;
    const std::string isoDate = ephemeris::formatIsoDateTime(date);

    if (options.realistic) {
        const auto bodies = ephemeris::realisticPlacements(ephemeris::Instant::fromUtc(date));
        out << (options.json ? realisticJson(isoDate, bodies) : realisticTable(isoDate, bodies));
        return kExitOk;
    }
    if (display == nullptr) {
        err << "starlume-orbit: display mode is not available: it needs the scene's orbit "
               "calculator, which this build does not include; use --realistic for true positions\n";
        return kExitUsage;
    }
    const auto bodies = display->placeBodies(date);
    out << (options.json ? displayJson(isoDate, bodies) : displayTable(isoDate, bodies));
    return kExitOk;
}

} // namespace starlume::orbit
