# Install layout and the Debian package. The game reads its data from its working directory,
# so the binary sits apart (lib/quelvarde) and the launcher in bin/ runs it from a per-user copy
# of share/quelvarde. Paths are fixed rather than GNUInstallDirs': the launcher finds the binary
# and the data by these relative paths.
install(TARGETS quelvarde RUNTIME DESTINATION lib/quelvarde)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/quelvarde)
install(PROGRAMS ${CMAKE_CURRENT_LIST_DIR}/quelvarde DESTINATION bin)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/quelvarde.desktop DESTINATION share/applications)
foreach(size 32 64 128)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/Icon${size}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME quelvarde.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quelvarde)
set(CPACK_PACKAGE_VENDOR "Quelvarde developers")
set(CPACK_PACKAGE_CONTACT "Quelvarde developers <quelvarde@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D platform game with a built-in level editor")
# The long description; CPack puts the summary above it and indents it the Debian way.
set(CPACK_PACKAGE_DESCRIPTION "Jane runs and jumps through a level of floors, walls and spikes towards
the goal flag, among Hatmen who throw stink clouds at her. Play can be paused
and slowed down.

The built-in editor paints tiles with the mouse, places Hatmen and Jane, and
saves the level chosen on the title. Each player's levels are kept in
~/.local/share/quelvarde and survive updates.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# What the binary links (objdump -p, dpkg -S), with dpkg-shlibdeps' lowest versions.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 11), \
libsfml-graphics2.5, libsfml-window2.5, libsfml-system2.5, libsfml-audio2.5, libsfml-network2.5, \
libglew2.2 (>= 2.2.0), libglu1-mesa | libglu1, libglx0, libopengl0, libx11-6, libopenal1 (>= 1:1.19), \
libpugixml1v5 (>= 1.13), zlib1g (>= 1:1.2.3.3.dfsg-1)")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Only what the install rules above name; tests and benchmarks install nothing.
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
