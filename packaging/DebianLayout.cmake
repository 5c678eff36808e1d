# Debian's layout and build flags, for every build and not only the packages', so that the release build
# is what scripts/make-deb and the packaging test package (debian/rules, VELMORA_BUILT) and what the tests
# run. Included by the top-level CMakeLists.txt before any folder.

# The multiarch library folder (lib/x86_64-linux-gnu) under any prefix, as the packages need it. An
# explicit -DCMAKE_INSTALL_LIBDIR other than GNUInstallDirs' plain "lib" is kept.
if(CMAKE_LIBRARY_ARCHITECTURE AND (NOT CMAKE_INSTALL_LIBDIR OR CMAKE_INSTALL_LIBDIR STREQUAL "lib"))
  set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE} CACHE PATH "Object code libraries" FORCE)
endif()

# dpkg-buildflags with every hardening feature: stack protector, FORTIFY, format checks, relro and
# BIND_NOW (PIE is the compiler's default). Only for optimised builds without sanitizers: FORTIFY needs
# optimisation, and the sanitizers bring their own checks. Under debhelper the same flags come in
# CXXFLAGS, CPPFLAGS and LDFLAGS already; the debugging and optimisation flags stay the build type's.
find_program(VELMORA_DPKG_BUILDFLAGS dpkg-buildflags)
if(VELMORA_DPKG_BUILDFLAGS AND NOT VELMORA_SANITIZE AND NOT VELMORA_FUZZ AND CMAKE_BUILD_TYPE MATCHES "Rel")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${VELMORA_DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(g|O[0-9s]?|ffile-prefix-map=.*)$")
    if(kind STREQUAL "LDFLAGS")
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
  endforeach()
endif()

include(GNUInstallDirs)
# A program of this project that runs on the shared library libvoicemodem.so.1 (vmodem, and any program
# packaged beside it): call it after linking the program's own static library, so that on the link line
# the shared library comes right after it and provides all of the library's interface, and only what the
# library keeps local comes from the static parts after it. Installed, the program finds the library in
# its own prefix ($ORIGIN/../lib/<multiarch>: /usr/lib/<multiarch> in the packages, ~/.local/lib/...
# after cmake --install --prefix ~/.local); lintian accepts such a run path.
function(velmora_link_shared_voicemodem target)
  target_link_libraries(${target} PRIVATE voicemodem)
  file(RELATIVE_PATH to_libdir ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "\$ORIGIN/${to_libdir}")
endfunction()
