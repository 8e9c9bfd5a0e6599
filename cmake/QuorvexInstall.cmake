# Where an installation puts the program's files, and the id the desktop knows it by.
include(GNUInstallDirs)

# The desktop id is the maker's web host, as the Help menu's links use it, reversed and
# without "www.", followed by the program's name.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/output/webpage.h host_line REGEX "kMakerHost\\[\\] = u\"")
string(REGEX REPLACE ".*u\"([^\"]*)\".*" "\\1" maker_host "${host_line}")
if(NOT maker_host MATCHES "^[a-z0-9-]+(\\.[a-z0-9-]+)+$")
    message(FATAL_ERROR "No maker's web host in src/output/webpage.h: '${maker_host}'")
endif()
set(QUORVEX_MAKER_SITE "http://${maker_host}")
string(REGEX REPLACE "^www\\." "" maker_host "${maker_host}")
string(REPLACE "." ";" host_labels "${maker_host}")
list(REVERSE host_labels)
list(JOIN host_labels "." maker_id)
set(QUORVEX_DESKTOP_ID "${maker_id}.Quorvex")

# The program finds its installed data folder from its own folder, whatever the prefix.
file(RELATIVE_PATH QUORVEX_DATA_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/quorvex)
