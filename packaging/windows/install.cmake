# Windows install layout (scripts/package-windows installs here and zips it, or packs it with NSIS):
#   quelvarde.exe        the launcher the player starts: copies the data into the player's own
#                        folder, %LOCALAPPDATA%\Quelvarde, and runs the game there
#   bin/quelvarde.exe    the game, every library linked in
#   data/                the data files
install(TARGETS quelvarde RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION data)
install(TARGETS quelvarde_launcher RUNTIME DESTINATION .)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/README.txt DESTINATION .)
