# The Debian package: cpack -G DEB in a build folder makes azelo_<version>_<arch>.deb.
set(CPACK_PACKAGE_NAME "azelo")
set(CPACK_PACKAGE_VENDOR "Azelo developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sun position: azimuth, elevation, sunrise and sunset")
# Whoever builds a package for others names themselves here. The project has
# no mailbox yet, so the default is an address under the reserved domain
# "invalid": mail to it fails at once instead of reaching a stranger.
set(AZELO_MAINTAINER "Azelo developers <azelo@azelo.invalid>"
    CACHE STRING "The package's maintainer: name and mail address")
set(CPACK_PACKAGE_CONTACT "${AZELO_MAINTAINER}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The precise model's time zones are read from the system's zone files at run
# time; dpkg-shlibdeps adds the libraries (liberfa1) to this.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "tzdata")
# Azelo's completion is loaded by bash-completion, which the shell needs for it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "bash-completion")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# The extended description; CPack puts the summary above it as the synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Azelo tells where the sun stands in the sky for an observer anywhere on
the earth. Given latitude, longitude and time zone, a date and a span of
hours, it tabulates the sun's compass azimuth and elevation at each step,
finds sunrise and sunset with their azimuths, and graphs the day's
elevation and azimuth.

The package holds two programs on one solar engine: AZELOWIN, a desktop
program with a scrollable worksheet, dialogs that check every value, a
graph window, a Sun Path window with the year's sun path diagram (saved as
SVG, PDF or PNG) and Save As; and Azelo, a console program that asks line by
line, or takes options for scripts and writes CSV, JSON Lines or a text
table of positions or of each day's events.

Two models: the classic one, deliberately simple and fixed (the sun's
centre without refraction, no leap years, no daylight saving time), the
default of the desktop program and of the console's dialogue; and the
precise one, on the IAU's routines (ERFA) with refraction, IANA time zones
with daylight saving time, the twilights and solar noon, within a
thousandth of a degree and two seconds.")
# Further packages from the same build: python3-azelo, the module for
# Debian's python3 (with AZELO_PYTHON), and azelo-places, the place search
# under GPL-3 (with libgeonames); the first stays as it is, with everything
# that is neither's.
set(azelo_components)
if(TARGET azelo_python)
  list(APPEND azelo_components python)
endif()
if(TARGET azelo-places)
  list(APPEND azelo_components places)
endif()
if(azelo_components)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL Unspecified ${azelo_components})
  set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME "azelo")
  set(CPACK_DEBIAN_UNSPECIFIED_DESCRIPTION
      "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\n${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
  # CPackDeb puts the one package summary above every component's
  # description unless the summary is CPack's own default: each package's
  # description starts with its own synopsis line instead.
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
endif()
if(TARGET azelo-places)
  set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_SUGGESTS "azelo-places")
  set(CPACK_DEBIAN_PLACES_PACKAGE_NAME "azelo-places")
  set(CPACK_DEBIAN_PLACES_PACKAGE_SECTION "science")
  # dpkg-shlibdeps adds libgeonames0 and GLib; the gazetteer's data files beside them.
  set(CPACK_DEBIAN_PLACES_PACKAGE_DEPENDS "libgeonames-common")
  set(CPACK_DEBIAN_PLACES_PACKAGE_ENHANCES "azelo, python3-azelo")
  set(CPACK_DEBIAN_PLACES_PACKAGE_RECOMMENDS "")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SUGGESTS "azelo-places")
  set(CPACK_DEBIAN_PLACES_DESCRIPTION "place search for Azelo: cities by their names
Azelo's console program (--place, --places, a sites file's place column),
its desktop program (Find Place) and its Python module (azelo.find_place)
take a place by its name through this package: about 24,000 cities with
their state, country, coordinates, IANA time zone and population, searched
offline with libgeonames. Place names come from GeoNames (geonames.org)
under CC BY 4.0. This package is under GPL-3, as libgeonames is; Azelo
itself stays under the Expat licence and works without it.")
endif()
if(TARGET azelo_python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME "python3-azelo")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION "python")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_RECOMMENDS "")  # the module has no shell completion
  # Built for one python3 (its extension's name carries the version) and numpy.
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
      "python3 (>= ${AZELO_PYTHON_VERSION}~), python3 (<< ${AZELO_PYTHON_BEFORE}), python3-numpy, tzdata")
  # azelo.pandas and azelo.xarray need their library only when imported.
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SUGGESTS "python3-pandas, python3-xarray, python3-distributed")
  set(CPACK_DEBIAN_PYTHON_DESCRIPTION "sun position for numpy arrays: azimuth, elevation and the day's events
The Python module azelo computes where the sun stands for arrays of times
and sites with numpy's broadcasting: sun_position gives the topocentric
azimuth and elevation, sun_geometry the declination, hour angle and
equation of time, incidence, single_axis_tracker and shadow the angles of
panels, trackers and shadows, sun_events the day's dawns, sunrise, solar
noon, sunset and dusks, on Azelo's precise model (the IAU's routines
through ERFA, refraction, IANA time zones). azelo.pandas and azelo.xarray
return DataFrames with pvlib's column names and Datasets that keep their
coordinates. The work runs without the GIL, spread over the cores, with
the same results whatever their number, and the functions can be tasks of
a Dask cluster.")
endif()
set(CPACK_GENERATOR "DEB")
include(CPack)
