# Optimised builds take the compiler and linker flags Debian builds its own packages with,
# from dpkg-buildflags, as debhelper hands them to CMake: hardening (fortified functions,
# stack protector, read-only relocations bound at start-up) and reproducible paths. Flags a
# packager sets in CXXFLAGS or LDFLAGS already reached CMake that way and are not doubled.
# Debug and sanitizer builds, and builds for Windows, are left as they are.

option(HA_DEBIAN_BUILDFLAGS "Build optimised builds with Debian's hardening flags (dpkg-buildflags)" ON)
find_program(HA_DPKG_BUILDFLAGS dpkg-buildflags)
mark_as_advanced(HA_DPKG_BUILDFLAGS)

if(HA_DEBIAN_BUILDFLAGS AND HA_DPKG_BUILDFLAGS AND NOT HA_SANITIZE AND NOT WIN32
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$"
   AND NOT DEFINED ENV{CXXFLAGS} AND NOT DEFINED ENV{LDFLAGS})
    # Every hardening feature, bind-now too, unless the packager chose otherwise.
    if(DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
        set(ha_maint_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
    else()
        set(ha_maint_options "hardening=+all")
    endif()
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${ha_maint_options}"
                    ${HA_DPKG_BUILDFLAGS} --get ${kind}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE ha_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE ha_status)
        if(NOT ha_status EQUAL 0)
            message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed (configure with -DHA_DEBIAN_BUILDFLAGS=OFF to build without)")
        endif()
    endforeach()
    # As debhelper does for CMake: the preprocessor's flags go with the compiler's.
    string(APPEND CMAKE_CXX_FLAGS " ${ha_CPPFLAGS} ${ha_CXXFLAGS}")
    foreach(kind EXE SHARED MODULE)
        string(APPEND CMAKE_${kind}_LINKER_FLAGS " ${ha_LDFLAGS}")
    endforeach()
    message(STATUS "Debian build flags: ${ha_CPPFLAGS} ${ha_CXXFLAGS} ${ha_LDFLAGS}")
endif()
