# The Debian package: what is installed where, and CPack's settings.
# scripts/package.sh builds the program and runs CPack on this build tree.
include(GNUInstallDirs)

set(VELORIN_RELEASE_DATE "2026-12-16")  # the date of this version, for the metainfo and changelog
set(VELORIN_MAINTAINER "Kelmora <velorin@kelmora.example>")
set(VELORIN_HOMEPAGE "https://kelmora.example/velorin")
set(VELORIN_APPSTREAM_ID "example.kelmora.velorin")  # the maker's address, reversed

set(PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)

# Files that carry the version are written from templates; the changelog and
# the manual page are then compressed as Debian keeps them (gzip -9, no name
# or time stamp inside).
execute_process(COMMAND date -u -d "${VELORIN_RELEASE_DATE}" "+%a, %d %b %Y %H:%M:%S +0000"
                OUTPUT_VARIABLE VELORIN_RELEASE_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(${PACKAGING}/velorin.metainfo.xml.in
               ${PACKAGING_OUT}/${VELORIN_APPSTREAM_ID}.metainfo.xml @ONLY)
configure_file(${PACKAGING}/changelog.in ${PACKAGING_OUT}/changelog @ONLY)
configure_file(${PACKAGING}/velorin.1.in ${PACKAGING_OUT}/velorin.1 @ONLY)
# The Windows read-me, with Windows line ends for Notepad.
configure_file(${PACKAGING}/windows/README.txt.in ${PACKAGING_OUT}/windows/README.txt @ONLY
               NEWLINE_STYLE CRLF)

set(compressed)
foreach(name changelog velorin.1)
  add_custom_command(OUTPUT ${PACKAGING_OUT}/${name}.gz
                     COMMAND gzip -9nc ${PACKAGING_OUT}/${name} > ${PACKAGING_OUT}/${name}.gz
                     DEPENDS ${PACKAGING_OUT}/${name} VERBATIM)
  list(APPEND compressed ${PACKAGING_OUT}/${name}.gz)
endforeach()
add_custom_target(velorin_package_files ALL DEPENDS ${compressed})

install(TARGETS velorin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Stripped as Debian strips its programs: no symbols, no compiler notes.
install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment --remove-section=.note
  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/velorin\" COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${PACKAGING}/velorin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${PACKAGING}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PACKAGING_OUT}/${VELORIN_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PACKAGING_OUT}/velorin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PACKAGING}/copyright ${PACKAGING_OUT}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The fontconfig rule that gives LibreOffice an outline face for the Word
# document's picture clues: kept with fontconfig's other rules and switched on
# by a link in /etc/fonts/conf.d, as Debian's font packages do. A link is no
# conffile; removing the package takes it away.
set(VELORIN_FONT_RULE 30-velorin-outline-emoji.conf)
install(FILES ${PACKAGING}/${VELORIN_FONT_RULE} DESTINATION ${CMAKE_INSTALL_DATADIR}/fontconfig/conf.avail)
file(CREATE_LINK /usr/share/fontconfig/conf.avail/${VELORIN_FONT_RULE} ${PACKAGING_OUT}/${VELORIN_FONT_RULE} SYMBOLIC)
install(FILES ${PACKAGING_OUT}/${VELORIN_FONT_RULE} DESTINATION /etc/fonts/conf.d)

# `cmake --install` and CPack take what is built; scripts/package.sh builds
# the program first, so a package never waits for the tests to compile.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velorin)
set(CPACK_PACKAGE_VENDOR Kelmora)
set(CPACK_PACKAGE_CONTACT "${VELORIN_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_SOURCE_DIR}/dist)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # velorin_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELORIN_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# LibreOffice draws the Word document's picture clues in Symbola (the rule above).
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-symbola)
# The window and the PDF export need a Chromium-family browser; the pages
# ask for David, Frank Ruhl and Noto's Hebrew faces, DejaVu Sans, and the
# colour emoji of the button labels; saved files open with xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "chromium | chromium-browser | google-chrome-stable | microsoft-edge-stable, culmus, fonts-noto-core, fonts-dejavu-core, fonts-noto-color-emoji, xdg-utils")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hebrew word-search puzzles ready to print on A4")
# Lines of the extended description stay under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION [[
Type a title and a list of words, pick a level and a board size, and
Velorin builds a square letter grid that hides them. It shows an A4
preview of the puzzle and of its solution, then prints it or saves it as
a Word document or a PDF file in the folder “תפזורות” of the Documents
folder.
.
The studio runs in an app window of a Chromium-family browser; the
program serves it on the loopback address only, and ends by itself once
the window has been closed.]])
include(CPack)
