# What `cmake --install build --prefix P` puts under P, and its copy in the build.
#
# The programs go to P/bin and everything else to P/share, in the layout the program reads at run
# time: the program looks for its data in "share" beside the folder of its executable
# (core/Folders.h), so the two destinations stay "bin" and "share" whatever the platform's
# defaults. The build writes the same "share" tree into build/share (STOWLY_BUILD_SHARE_DIR), which
# the programs of the build read, so that a build and an installation find their data alike.
#
#   share/stowly/report-projects/      the shipped report projects (program/reportprojects)
#   share/stowly/defaults/registry.user the settings a new user starts with
#   share/applications/, share/metainfo/ the desktop entry and the AppStream file
#   share/icons/hicolor/               the program's icon, also its windows' icon
#   share/man/man1/stowly.1            the manual page
#
# The string tables, the menus and the command bitmaps are built into the programs.

set(STOWLY_APP_ID app.stowly.stowly)
# The day of this version, for the AppStream file's release entry and the manual page.
set(STOWLY_RELEASE_DATE 2026-12-17)
set(resources ${PROJECT_SOURCE_DIR}/resources)

configure_file(${resources}/defaults/registry.user ${STOWLY_BUILD_SHARE_DIR}/stowly/defaults/registry.user COPYONLY)
configure_file(${resources}/desktop/${STOWLY_APP_ID}.desktop
               ${STOWLY_BUILD_SHARE_DIR}/applications/${STOWLY_APP_ID}.desktop COPYONLY)
configure_file(${resources}/desktop/${STOWLY_APP_ID}.metainfo.xml.in
               ${STOWLY_BUILD_SHARE_DIR}/metainfo/${STOWLY_APP_ID}.metainfo.xml @ONLY)
configure_file(${resources}/man/stowly.1.in ${STOWLY_BUILD_SHARE_DIR}/man/man1/stowly.1 @ONLY)
configure_file(${resources}/icons/stowly.svg ${STOWLY_BUILD_SHARE_DIR}/icons/hicolor/scalable/apps/stowly.svg COPYONLY)
# The sizes are renders of stowly.svg.
foreach(size 16 24 32 48 64 128 256)
  configure_file(${resources}/icons/stowly-${size}.png
                 ${STOWLY_BUILD_SHARE_DIR}/icons/hicolor/${size}x${size}/apps/stowly.png COPYONLY)
endforeach()

install(TARGETS stowly stowly-setup RUNTIME DESTINATION bin)
install(DIRECTORY ${STOWLY_BUILD_SHARE_DIR}/ DESTINATION share)
