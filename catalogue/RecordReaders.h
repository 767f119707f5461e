#pragma once
// Field-by-field readers of every record type, in declaration order. Each reports through the
// FieldReader and leaves range and reference checks that need the whole record to the caller.
#include <optional>
#include <string>

#include "catalogue/FieldReader.h"
#include "catalogue/records/FactRecords.h"
#include "catalogue/records/HeavenlyBody.h"
#include "catalogue/records/ListRecords.h"

namespace starlume {

// satelliteOf is read as the objectName of the parent record, resolved after every file is in.
void ReadHeavenlyBody(FieldReader& in, SO_HeavenlyBody_Details& out, std::optional<std::string>& satelliteOfName);
void ReadPlanet(FieldReader& in, PlanetsScriptableObject& out);
void ReadMoon(FieldReader& in, MoonScriptableObject& out);
void ReadProbe(FieldReader& in, SatelliteScriptableObject& out);
void ReadStar(FieldReader& in, StarScriptableObject& out);
void ReadExoplanet(FieldReader& in, ExoplanetsScriptableObject& out);
void ReadGalaxy(FieldReader& in, GalaxiesScriptableObject& out);
void ReadComet(FieldReader& in, CometsScriptableObject& out);
void ReadAsteroid(FieldReader& in, AsteroidsScriptableObject& out);
void ReadMoonList(FieldReader& in, Data_Moons& out);
void ReadSatelliteList(FieldReader& in, Data_Satellites& out);
void ReadStarList(FieldReader& in, Data_Stars& out);
void ReadAsteroidList(FieldReader& in, Data_Asteroids& out);
void ReadPlanetLists(FieldReader& in, Planets& out);

} // namespace starlume
