# Installing Tarvex as a desktop application (program, add-in, desktop entries,
# profile type, icons, metainfo, manual page) and its Debian package.
#   cmake --install build --prefix /usr/local
#   DESTDIR=/tmp/stage cmake --install build --prefix /usr
include(GNUInstallDirs)

set(TARVEX_INSTALL_ADDINDIR "lib/tarvex" CACHE STRING
  "Folder of the add-in library, relative to the install prefix")
set(TARVEX_SCREENSHOT_URL "https://tarvex.org/screenshots/main-window.png" CACHE STRING
  "Where the published copy of data/screenshots/main-window.png is, for the metainfo")
set(TARVEX_RELEASE_DATE "2026-12-21" CACHE STRING "Release date of this version, for the metainfo")

set(_data ${CMAKE_SOURCE_DIR}/data)
set(_datadir ${CMAKE_INSTALL_DATAROOTDIR})

# The launcher finds its add-in relative to its own folder, so an installed tree
# still works after it is moved or unpacked under another prefix.
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${TARVEX_INSTALL_ADDINDIR}")
  message(FATAL_ERROR "CMAKE_INSTALL_BINDIR and TARVEX_INSTALL_ADDINDIR must be relative to the prefix")
endif()
file(RELATIVE_PATH TARVEX_ADDIN_DIR_FROM_BIN
  "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${TARVEX_INSTALL_ADDINDIR}")
target_compile_definitions(tarvex_common INTERFACE
  TARVEX_ADDIN_DIR_FROM_BIN="${TARVEX_ADDIN_DIR_FROM_BIN}")

# The window icon is compiled in, so the program needs no icon theme to show it.
if(TARGET tarvex_ui)
  target_sources(tarvex_ui PRIVATE ${_data}/tarvex.qrc)
endif()

install(TARGETS Tarvex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET TarvexAddin)
  install(TARGETS TarvexAddin LIBRARY DESTINATION ${TARVEX_INSTALL_ADDINDIR})
endif()
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${_datadir}/doc/tarvex)
install(FILES ${_data}/mime/tarvex-profile.xml DESTINATION ${_datadir}/mime/packages)
install(DIRECTORY ${_data}/icons/hicolor DESTINATION ${_datadir}/icons)
install(FILES ${_data}/icons/tarvex.svg DESTINATION ${_datadir}/icons/hicolor/scalable/apps)
install(FILES ${_data}/icons/application-x-tarvex-profile.svg
  DESTINATION ${_datadir}/icons/hicolor/scalable/mimetypes)

# The screenshot's size, from its PNG header; a retaken screenshot reconfigures.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_data}/screenshots/main-window.png)
file(READ ${_data}/screenshots/main-window.png _png OFFSET 16 LIMIT 8 HEX)
string(SUBSTRING "${_png}" 0 8 _w)
string(SUBSTRING "${_png}" 8 8 _h)
math(EXPR SHOT_WIDTH "0x${_w}")
math(EXPR SHOT_HEIGHT "0x${_h}")
set(RELEASE_DATE ${TARVEX_RELEASE_DATE})
configure_file(${_data}/tarvex.metainfo.xml.in ${CMAKE_BINARY_DIR}/data/tarvex.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/data/tarvex.metainfo.xml DESTINATION ${_datadir}/metainfo)
# The manual page carries the version and date of project() and the release.
configure_file(${_data}/tarvex.6.in ${CMAKE_BINARY_DIR}/data/tarvex.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/data/tarvex.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The desktop entries name the program by its absolute path, which is known only
# when installing: "cmake --install --prefix" may choose another prefix.
set(TARVEX_DESKTOP_ENTRIES tarvex tarvex-profile-open tarvex-profile-start tarvex-profile-start-on-map)
install(CODE "
  set(_tarvex_src \"${_data}/applications\")
  set(_tarvex_stage \"${CMAKE_BINARY_DIR}/data/applications\")
  set(_tarvex_entries \"${TARVEX_DESKTOP_ENTRIES}\")
  set(_tarvex_bindir \"${CMAKE_INSTALL_BINDIR}\")
  set(_tarvex_appdir \"${_datadir}/applications\")
  set(_tarvex_datadir \"${_datadir}\")
")
install(CODE [[
  set(TARVEX_BINDIR "${CMAKE_INSTALL_PREFIX}/${_tarvex_bindir}")
  # One staging folder per destination, so installs into two trees at once do not meet.
  string(MD5 _tarvex_key "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  set(_tarvex_stage "${_tarvex_stage}/${_tarvex_key}")
  set(_tarvex_files)
  foreach(_e IN LISTS _tarvex_entries)
    configure_file("${_tarvex_src}/${_e}.desktop.in" "${_tarvex_stage}/${_e}.desktop" @ONLY)
    list(APPEND _tarvex_files "${_tarvex_stage}/${_e}.desktop")
  endforeach()
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${_tarvex_appdir}" TYPE FILE FILES ${_tarvex_files})
]])

# A package manager refreshes these caches itself (and sets DESTDIR); a plain
# install into a live prefix does it here, so the profile type works at once.
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "")
    set(_share "${CMAKE_INSTALL_PREFIX}/${_tarvex_datadir}")
    find_program(_tarvex_mime update-mime-database)
    find_program(_tarvex_desktop update-desktop-database)
    find_program(_tarvex_icons gtk-update-icon-cache)
    if(_tarvex_mime)
      execute_process(COMMAND "${_tarvex_mime}" "${_share}/mime")
    endif()
    if(_tarvex_desktop)
      execute_process(COMMAND "${_tarvex_desktop}" -q "${_share}/applications")
    endif()
    if(_tarvex_icons AND EXISTS "${_share}/icons/hicolor/index.theme")
      execute_process(COMMAND "${_tarvex_icons}" -q -t -f "${_share}/icons/hicolor")
    endif()
  endif()
]])

# The install test installs this build and runs the installed program and its add-in.
if(TARGET test_install)
  target_compile_definitions(test_install PRIVATE
    TARVEX_BUILD_DIR="${CMAKE_BINARY_DIR}" TARVEX_CMAKE_COMMAND="${CMAKE_COMMAND}")
  add_dependencies(test_install Tarvex)
  if(TARGET TarvexAddin)
    add_dependencies(test_install TarvexAddin)
  endif()
endif()

# The Debian package: scripts/package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tarvex developers")
set(CPACK_PACKAGE_CONTACT "Tarvex maintainers <maintainers@tarvex.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop front end for the game SiN")
set(CPACK_PACKAGE_DESCRIPTION
  "Tarvex chooses how the game SiN starts - map, mod, extra parameters, single or
multiplayer, hosting or joining, deathmatch flags, limits, password and port -
checks the choices, turns them into one command line, writes the server config
and starts the game, on Linux through Wine. It finds the mods, maps and configs
of the installation, hosts the Redemption bot panel, keeps every setting and
saves profiles that the file manager opens or starts directly.")
# Installed under DESTDIR, so the desktop entries carry /usr/bin and not the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries it links come from dpkg-shlibdeps; Qt loads its platform
# plug-ins at run time, so those are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Wine runs the game, but Tarvex also works for editing settings and profiles without it.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wine")
include(CPack)
