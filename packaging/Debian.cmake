# Debian packages from the install components (cpack -G DEB with the build's CPackConfig.cmake):
#   libvoicemodem1     Library      libvoicemodem.so.1
#   libvoicemodem-dev  Development  headers, libvoicemodem.a, the .so link, voicemodem.pc, CMake package
#   vmodem             Tools        vmodem, modemsim and their manual pages
#   velmora-shopping   Shopping     the program, desktop entry, metainfo, icons and its manual page
# Dependencies on other packages come from dpkg-shlibdeps; the -dev package depends on the library of
# the same version. DebianTree.cmake adds what Debian wants in each package before it is packed: the
# copyright file, the changelog, gzipped manual pages and a stripped static library.
#
# lintian reports no error; the warnings left:
# - initial-upload-closes-no-bugs: the first changelog entry closes no Debian bug (these packages are
#   not uploaded to Debian, so there is no bug asking for them).
# - maintscript-calls-ldconfig: cpack writes a postinst and postrm that call ldconfig for the library
#   and has no switch to leave them out; debian/triggers activates the ldconfig trigger as well.
# - pkg-config-unavailable-for-cross-compilation: voicemodem.pc is in /usr/lib/pkgconfig, not the
#   multiarch /usr/lib/<triplet>/pkgconfig, because the build tree's library folder is GNUInstallDirs'
#   "lib" for its /usr/local prefix. A build configured with -DCMAKE_INSTALL_PREFIX=/usr gets the
#   multiarch folder and packages without this warning.

# Version 1.0.0.700-1: the project's version and the Debian revision.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Empty: each package's description begins with a summary line of its own, which cpack would
# otherwise put after the project's.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
# The same as in debian/changelog and debian/copyright.
set(CPACK_PACKAGE_CONTACT "Velmora developers <developers@velmora.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_GENERATOR DEB)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/DebianTree.cmake)
set(CPACK_VELMORA_DEBIAN_DIR ${CMAKE_CURRENT_SOURCE_DIR}/debian)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The shlibs file, for the one package with a shared library.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libvoicemodem${PROJECT_VERSION_MAJOR})  # after the SONAME
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_SOURCE_DIR}/debian/triggers)
set(CPACK_COMPONENT_LIBRARY_DESCRIPTION
    "voice-modem library for applications
The library drives a voice modem over a serial port with AT commands (the
IS-101, V.253 and US Robotics command sets, or the one the modem names when
asked): answer, dial, hang up, play and record voice files (WAV and RMD),
DTMF digits, caller ID, events and logs, with a modem profile kept in a
settings store.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libvoicemodem-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS Library)
# The static library needs these libraries' link files.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
    "libsqlite3-dev, libsndfile1-dev, libsamplerate0-dev, libspandsp-dev")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
    "voice-modem library for applications (development files)
The headers of the voice-modem library under /usr/include/velmora, the
static library, the pkg-config file voicemodem.pc and the CMake package
VoiceModem (find_package(VoiceModem) gives VoiceModem::voicemodem).")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME vmodem)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION comm)
set(CPACK_COMPONENT_TOOLS_DESCRIPTION
    "voice modem from the command line, and a voice-modem simulator
vmodem answers and dials, plays and records voice files, runs an answering
machine with a call log and sends any AT command to a voice modem on a
serial port. modemsim simulates a voice modem of the IS-101, V.253 or US
Robotics command set on a pseudo-terminal, for work without hardware.")

set(CPACK_DEBIAN_SHOPPING_PACKAGE_NAME velmora-shopping)
set(CPACK_DEBIAN_SHOPPING_PACKAGE_SECTION web)
set(CPACK_COMPONENT_SHOPPING_DESCRIPTION
    "directory of online merchants for the desktop
The Velmora Shopping Centre shows a store front and six category pages
(books, games, home, office, gifts and computers) in skinned windows;
each offer opens the merchant's page in the web browser.")

include(CPack)
