# Debian's build flags for the package: fortified sources, stack protector,
# full RELRO and immediate binding (PIE is the compiler's default). They are
# asked of dpkg-buildflags, as a Debian package build does, so that they follow
# Debian's policy rather than a copy of it. Run from the source folder, its
# -ffile-prefix-map keeps that folder's path out of the binaries.
find_program(AZELO_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${AZELO_DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(AZELO_DEB_${kind} UNIX_COMMAND "${flags}")
endforeach()
# Debian's optimisation level (-O2) rather than the build type's own.
foreach(type RELEASE RELWITHDEBINFO MINSIZEREL)
  string(REGEX REPLACE "(^| )-O[0-9s]( |$)" " " CMAKE_CXX_FLAGS_${type} "${CMAKE_CXX_FLAGS_${type}}")
endforeach()
target_compile_options(azelo_build_options INTERFACE ${AZELO_DEB_CPPFLAGS} ${AZELO_DEB_CXXFLAGS})
target_link_options(azelo_build_options INTERFACE ${AZELO_DEB_LDFLAGS})
list(JOIN AZELO_DEB_CPPFLAGS " " cppflags)
list(JOIN AZELO_DEB_CXXFLAGS " " cxxflags)
list(JOIN AZELO_DEB_LDFLAGS " " ldflags)
message(STATUS "Debian's build flags: ${cppflags} ${cxxflags}; linking: ${ldflags}")
