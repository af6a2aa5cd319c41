# Where the programs go, and how they are stripped.
#
# Debian keeps a game's programs in /usr/games (/usr/local/games for a local install), both
# on its users' default path, so the menu entry's command and the one a player types stay
# the plain program name. Where a prefix's games folder is not on the path (such as
# ~/.local), configure with -DHA_INSTALL_GAMESDIR=bin.
# On Windows the programs stand in the game's own folder, beside the libraries they load.
if(WIN32)
    set(HA_INSTALL_GAMESDIR . CACHE STRING "Folder under the install prefix for the programs")
else()
    set(HA_INSTALL_GAMESDIR games CACHE STRING "Folder under the install prefix for the programs")
endif()

# Installs a program. A stripped install (cmake --install --strip, and the Debian package)
# also drops the compilers' notes (.comment, .note), as Debian's own packages are stripped.
function(ha_install_program target)
    install(TARGETS ${target} RUNTIME DESTINATION ${HA_INSTALL_GAMESDIR})
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${HA_INSTALL_GAMESDIR}/$<TARGET_FILE_NAME:${target}>\")
        endif()")
endfunction()
