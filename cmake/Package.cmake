# The installed program and its Debian package.
#
# `make deb` builds the two programs, then runs CPack's DEB generator; `cmake --install` puts the
# same files under CMAKE_INSTALL_PREFIX. The program finds its sample pair as
# <bindir>/../share/tessarin/samples/aloe, so the package's /usr/bin/tessarin opens
# /usr/share/tessarin/samples/aloe.
include(GNUInstallDirs)

set(TSN_APP_ID org.tessarin.tessarin)
set(TSN_PACKAGE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/data/package)
set(TSN_PACKAGE_BUILD ${CMAKE_CURRENT_BINARY_DIR}/package)
file(MAKE_DIRECTORY ${TSN_PACKAGE_BUILD})

# Manual pages: the programs print them from the same description as their --help (--man), so
# the two never disagree. Neither needs a display for it.
foreach(program tessarin tessarin-cli)
    add_custom_command(OUTPUT ${TSN_PACKAGE_BUILD}/${program}.1.gz
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:${program}> --man
                > ${TSN_PACKAGE_BUILD}/${program}.1
        COMMAND gzip -9nf ${TSN_PACKAGE_BUILD}/${program}.1
        DEPENDS ${program}
        COMMENT "Manual page ${program}(1)" VERBATIM)
    list(APPEND TSN_PACKAGE_FILES ${TSN_PACKAGE_BUILD}/${program}.1.gz)
endforeach()
# The metainfo names this release.
configure_file(${TSN_PACKAGE_DIR}/${TSN_APP_ID}.metainfo.xml
    ${TSN_PACKAGE_BUILD}/${TSN_APP_ID}.metainfo.xml @ONLY)
add_custom_target(tsn_manpages ALL DEPENDS ${TSN_PACKAGE_FILES})

install(TARGETS tessarin tessarin-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TSN_PACKAGE_DIR}/${TSN_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TSN_PACKAGE_BUILD}/${TSN_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES src/app/resources/icons/tessarin.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${TSN_PACKAGE_BUILD}/tessarin.1.gz ${TSN_PACKAGE_BUILD}/tessarin-cli.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(DIRECTORY data/samples/aloe DESTINATION ${CMAKE_INSTALL_DATADIR}/tessarin/samples)
# The built-in languages for every user of the machine; each user's copy is written at start.
install(FILES src/texts/lang/Deutsch.INI DESTINATION ${CMAKE_INSTALL_DATADIR}/tessarin
    RENAME tessarin_Deutsch.INI)
install(FILES src/texts/lang/Englisch.INI DESTINATION ${CMAKE_INSTALL_DATADIR}/tessarin
    RENAME tessarin_Englisch.INI)

# The 256-pixel icon is drawn from the SVG by rsvg-convert (scripts/setup-deb.sh installs it),
# which only the package needs.
find_program(TSN_RSVG_CONVERT rsvg-convert)
if(TSN_RSVG_CONVERT)
    add_custom_command(OUTPUT ${TSN_PACKAGE_BUILD}/256x256/tessarin.png
        COMMAND ${CMAKE_COMMAND} -E make_directory ${TSN_PACKAGE_BUILD}/256x256
        COMMAND ${TSN_RSVG_CONVERT} -w 256 -h 256
                -o ${TSN_PACKAGE_BUILD}/256x256/tessarin.png
                ${CMAKE_CURRENT_SOURCE_DIR}/src/app/resources/icons/tessarin.svg
        DEPENDS src/app/resources/icons/tessarin.svg
        COMMENT "Icon 256x256" VERBATIM)
    add_custom_target(tsn_icon_png DEPENDS ${TSN_PACKAGE_BUILD}/256x256/tessarin.png)
    install(FILES ${TSN_PACKAGE_BUILD}/256x256/tessarin.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
endif()

# Installing builds nothing: `make deb` builds the programs and files the package holds, not the
# tests and benchmarks of the whole tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessarin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tessarin-Projekt")
set(CPACK_PACKAGE_CONTACT "Tessarin-Projekt <tessarin@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "correct the depth map of a photograph by hand")
# The long description below the summary line; CPack indents its lines for the control file.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tessarin is a desktop editor for the depth map that belongs to a photograph,\nbefore a stereo conversion turns the pair into a stereo picture: brushes,\nlines and fills within masks, a live anaglyph and topographic view, work-state\nfiles per pair and a series mode for folders of frames. tessarin-cli renders\nstereo pictures of whole folders without a display.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's German translations of its own texts (buttons, file dialogs, key names) for the German
# language; without them these stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/deb)
include(CPack)
