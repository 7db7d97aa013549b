# The distribution's hardening flags, as dpkg-buildflags gives them with every
# hardening feature on: fortified functions, the stack protector, read-only
# relocations bound at start. The build type keeps its own optimisation and
# debug information, and file names stay whole (the tests find the source tree
# by them). Left out where they cannot apply: sanitizer and fuzz builds, and
# unoptimised ones (fortification needs the optimiser).
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(DPKG_BUILDFLAGS AND NOT NUV_SANITIZE AND NOT NUV_FUZZ AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^(-g|-O[0-9sg]?|-ffile-prefix-map=.*)$")
    set(NUV_DEB_${kind} ${flags})
  endforeach()
  add_compile_options(${NUV_DEB_CPPFLAGS} ${NUV_DEB_CXXFLAGS})
  add_link_options(${NUV_DEB_LDFLAGS})
  message(STATUS "Hardening flags from dpkg-buildflags: ${NUV_DEB_CPPFLAGS} ${NUV_DEB_CXXFLAGS} ${NUV_DEB_LDFLAGS}")
endif()
