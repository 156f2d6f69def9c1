# The Debian package of the program: `cpack` in the build folder (or the target
# `package`) makes zor_<version>_<arch>.deb from what `cmake --install` puts
# into the prefix, under /usr; its version is the program's. Besides those files
# it carries what "ZorInstall install --all-users" would write: the menu entry,
# the ".zorx" file type and the machine-wide settings naming the installed
# template, which are the configuration file /etc/zor/machine.reg (a conffile:
# an upgrade keeps what an administrator changed there).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zor)
set(CPACK_PACKAGE_VENDOR "Mirexa")
set(CPACK_PACKAGE_CONTACT "Zor <zor@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Turnierverwaltung für Tischtennis")
set(CPACK_PACKAGE_DESCRIPTION "Zor manages table-tennis tournaments of clubs and federations: draws,
calling games to tables, results, standings, draw sheets, monitors, printing
and data exchange. Its user interface is German.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# The install scripts see /usr as their prefix and the staging folder as DESTDIR.
set(CPACK_SET_DESTDIR ON)
set(CPACK_CUSTOM_INSTALL_VARIABLES "ZOR_SYSTEM_PACKAGE=ON")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Control files with the modes dpkg expects, and the list of configuration files.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
file(WRITE ${CMAKE_BINARY_DIR}/debian/conffiles "/etc/zor/machine.reg\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/debian/conffiles)
# The libraries' packages come from what the binaries link; our own libraries are in the package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib)
# Loaded at run time, so no link names them: the tool-bar pictures, the fonts the layouts measure with, and
# libcups (the print queues' sources and options, loaded when a queue is first described).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, fonts-liberation, fonts-crosextra-carlito, libcups2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
