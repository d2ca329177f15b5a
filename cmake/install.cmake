# Installing kova: the three executables, kova's font configuration, the manual pages, and
# a Debian package of them (cpack -G DEB).
include(GNUInstallDirs)

# kova finds its data beside its executable (PREFIX/bin/../share/kova); the prefix it was
# built for serves a bound program copied elsewhere. A build tree keeps a copy in the same
# place relative to its executables.
target_compile_definitions(kova_platform PRIVATE
    KOVA_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/kova")
configure_file(${CMAKE_SOURCE_DIR}/platform/gdi/fonts.conf
    ${CMAKE_BINARY_DIR}/share/kova/fonts.conf COPYONLY)
# A copy built in for a kova that finds no data folder (a bound program moved elsewhere).
file(READ ${CMAKE_SOURCE_DIR}/platform/gdi/fonts.conf KOVA_FONTS_CONF)
configure_file(${CMAKE_SOURCE_DIR}/platform/gdi/built_in_fonts_conf.h.in
    ${CMAKE_BINARY_DIR}/generated/platform/gdi/built_in_fonts_conf.h @ONLY)
target_include_directories(kova_platform PRIVATE ${CMAKE_BINARY_DIR}/generated)

install(TARGETS kova kasm kova-bind RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/platform/gdi/fonts.conf
    DESTINATION ${CMAKE_INSTALL_DATADIR}/kova)
install(FILES ${CMAKE_SOURCE_DIR}/man/kova.1 ${CMAKE_SOURCE_DIR}/man/kasm.1
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME kova)
set(CPACK_PACKAGE_VENDOR "kova")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Runs compiled BASIC programs of a 16-bit Windows 3.0 BASIC system on Linux")
set(CPACK_PACKAGE_CONTACT "kova maintainers <kova@localhost>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION interpreters)
# The runtime libraries kova links and the fonts its configuration names.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libcairo2, libfontconfig1, libfreetype6, libsdl2-2.0-0, libx11-6, fonts-pc, fonts-liberation2, fonts-dejavu-core")
include(CPack)
