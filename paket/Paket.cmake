# Debian packages with CPack: `winquarn` holds everything `cmake --install` installs except
# the simulator, which goes into `quarn-sim`, so that a user's system gets no test tool it
# does not need. scripts/paket builds both from a clean Release tree.

# Each package carries its own copyright and changelog, as Debian's policy asks.
foreach(paket winquarn quarn-sim)
  set(PAKET ${paket})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_BINARY_DIR}/paket/${paket}/changelog @ONLY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/paket/${paket}/changelog.gz
                     COMMAND gzip -9nf -k ${CMAKE_BINARY_DIR}/paket/${paket}/changelog
                     DEPENDS ${CMAKE_BINARY_DIR}/paket/${paket}/changelog)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${CMAKE_BINARY_DIR}/paket/${paket}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${paket} COMPONENT ${paket})
endforeach()

# What lintian cannot see of the hardening flags, explained in the file.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
        RENAME winquarn COMPONENT winquarn)

# Manual pages, compressed as Debian installs them.
function(wq_handbuchseite quelle komponente)
  get_filename_component(name ${quelle} NAME)
  set(ziel ${CMAKE_BINARY_DIR}/paket/man/${name}.gz)
  add_custom_command(OUTPUT ${ziel}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/paket/man
                     COMMAND gzip -9n -c ${quelle} > ${ziel}
                     DEPENDS ${quelle})
  install(FILES ${ziel} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${komponente})
  set(WQ_PAKETDATEIEN ${WQ_PAKETDATEIEN} ${ziel} PARENT_SCOPE)
endfunction()
set(WQ_PAKETDATEIEN ${CMAKE_BINARY_DIR}/paket/winquarn/changelog.gz ${CMAKE_BINARY_DIR}/paket/quarn-sim/changelog.gz)
wq_handbuchseite(${CMAKE_SOURCE_DIR}/src/resources/winquarn.1 winquarn)
wq_handbuchseite(${CMAKE_SOURCE_DIR}/src/resources/winquarnctl.1 winquarn)
wq_handbuchseite(${CMAKE_SOURCE_DIR}/sim/quarn-sim.1 quarn-sim)
add_custom_target(paketdateien ALL DEPENDS ${WQ_PAKETDATEIEN})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME winquarn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Mervold <winquarn@mervold.de>")
set(CPACK_PACKAGE_VENDOR Mervold)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/pakete)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL winquarn quarn-sim)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.mervold.de/)

set(CPACK_DEBIAN_WINQUARN_PACKAGE_NAME winquarn)
# Qt finds the window system's plugin at run time; no library names it.
set(CPACK_DEBIAN_WINQUARN_PACKAGE_DEPENDS qt6-qpa-plugins)
set(CPACK_DEBIAN_WINQUARN_PACKAGE_RECOMMENDS fonts-liberation2)
set(CPACK_COMPONENT_WINQUARN_DESCRIPTION "configure and monitor the Quarn 2610/2620 telephone system
WinQuarn configures a small ISDN telephone system of the Quarn 2610/2620
series over a serial port, shows which extension talks on which line, and
keeps the charges of every extension. It lives in the tray beside the
system all day.")

set(CPACK_DEBIAN_QUARN-SIM_PACKAGE_NAME quarn-sim)
set(CPACK_DEBIAN_QUARN-SIM_PACKAGE_SECTION devel)
set(CPACK_COMPONENT_QUARN-SIM_DESCRIPTION "simulator of the Quarn 2610/2620 telephone system
quarn-sim stands for a Quarn 2610/2620 on a pseudo-terminal, so that
WinQuarn can be tried and tested without the telephone system.")

include(CPack)
