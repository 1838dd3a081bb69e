// The precise solar model: positions, tables, events and civil time.
// Everything is in namespace azelo::precise; failures come back as a Status in
// a Result<T> (status.hpp), never as exceptions.
#pragma once

#include "precise/events.hpp"           // the day's rise, set, twilights, noon and planning events
#include "precise/horizon_profile.hpp"  // the real horizon, read from a file
#include "precise/moon.hpp"             // the moon: its place, light and phases
#include "precise/position.hpp"         // positions one at a time, and SunTrack for tables
#include "precise/status.hpp"           // Status, Result<T>, Message()
#include "precise/sun_geometry.hpp"     // declination, hour angle, equation of time, distance
#include "precise/sun_nodes.hpp"        // nodes computed once for many sites and days
#include "precise/surfaces.hpp"         // shadows, tilted surfaces and trackers
#include "precise/zones.hpp"            // time zones and local clock time
