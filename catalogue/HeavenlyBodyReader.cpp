#include "catalogue/RecordReaders.h"
#include "catalogue/records/EnumNames.h"

namespace starlume {
namespace {

void ReadObjectPart(FieldReader& in, ObjectPart& out) {
    in.Enumeration("part", out.part, ParsePart);
    in.Text("description", out.description);
}

// Orbit elements are checked only once read, so a missing field is reported once. Values the
// orbit calculator would turn into infinities or NaNs are refused.
void ReadOrbitElements(FieldReader& in, SO_HeavenlyBody_Details& out) {
    in.Number("rotationTilt", out.rotationTilt);
    if (in.Number("rotationPeriod", out.rotationPeriod) && out.rotationPeriod == 0)
        in.Report("rotationPeriod", "must not be 0");
    if (in.Number("orbitalPeriod", out.orbitalPeriod) && out.orbitalPeriod <= 0)
        in.Report("orbitalPeriod", "must be greater than 0");
    if (in.Number("perihelionDistance", out.perihelionDistance) && out.perihelionDistance < 0)
        in.Report("perihelionDistance", "must not be negative");
    if (in.Number("semiMajorAxis", out.semiMajorAxis) && out.semiMajorAxis < 0)
        in.Report("semiMajorAxis", "must not be negative");
    if (in.Number("orbitalEccentricity", out.orbitalEccentricity) &&
        (out.orbitalEccentricity < 0 || out.orbitalEccentricity >= 1))
        in.Report("orbitalEccentricity", "must be at least 0 and below 1");
}

} // namespace

void ReadHeavenlyBody(FieldReader& in, SO_HeavenlyBody_Details& out, std::optional<std::string>& satelliteOfName) {
    in.Enumeration("type", out.type, ParseHeavenlyObjectType);
    in.Text("objectName", out.objectName);
    in.Text("textTitle", out.textTitle);
    in.Text("description", out.description);
    in.Text("statistics", out.statistics);
    in.Number("lightness", out.lightness);
    in.Text("symbol", out.symbol);
    in.ObjectList("parts", out.parts, ReadObjectPart);
    in.OptionalReference("satelliteOf", satelliteOfName);
    ReadOrbitElements(in, out);
    in.Flag("statsSet", out.statsSet, Presence::Optional);

    // The derived fields are normally left to the orbit calculator; a record authored with
    // statsSet true must carry all of them.
    const Presence derived = out.statsSet ? Presence::Required : Presence::Optional;
    in.Number("rotationSpeed", out.rotationSpeed, derived);
    in.Number("semiMinorAxis", out.semiMinorAxis, derived);
    in.Vector("orbitCenter", out.orbitCenter, derived);
}

} // namespace starlume
