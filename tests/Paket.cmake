cmake_minimum_required(VERSION 3.25)
# Packages the built tree as scripts/paket does (the tree is built already, so this costs
# no second build) and checks the two packages: together they hold exactly what
# `cmake --install` installs, the manual pages among it; the simulator is in its own; the
# dependencies were computed from the libraries the programs use; lintian finds no error
# and no program built without the hardening flags.
file(REMOVE_RECURSE ${ZIEL})
execute_process(COMMAND cpack -G DEB --config ${BUILD}/CPackConfig.cmake -B ${ZIEL}/pakete
                WORKING_DIRECTORY ${BUILD} RESULT_VARIABLE ergebnis OUTPUT_VARIABLE ausgabe ERROR_VARIABLE ausgabe)
if(NOT ergebnis EQUAL 0)
  message(FATAL_ERROR "cpack failed: ${ausgabe}")
endif()
file(GLOB programm ${ZIEL}/pakete/winquarn_*_amd64.deb)
file(GLOB simulator ${ZIEL}/pakete/quarn-sim_*_amd64.deb)
if(NOT programm OR NOT simulator)
  file(GLOB alle ${ZIEL}/pakete/*)
  message(FATAL_ERROR "expected winquarn_*_amd64.deb and quarn-sim_*_amd64.deb, got: ${alle}")
endif()

# What the install writes, with the prefix the packages use.
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${ZIEL}/wurzel
                        ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
                RESULT_VARIABLE ergebnis OUTPUT_QUIET)
if(NOT ergebnis EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${ergebnis}")
endif()
file(GLOB_RECURSE installiert LIST_DIRECTORIES false RELATIVE ${ZIEL}/wurzel ${ZIEL}/wurzel/*)
list(TRANSFORM installiert PREPEND /)

function(paketdateien deb ergebnis)
  execute_process(COMMAND dpkg-deb --fsys-tarfile ${deb} COMMAND tar -t
                  OUTPUT_VARIABLE liste RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dpkg-deb cannot read ${deb}")
  endif()
  string(REPLACE "\n" ";" liste "${liste}")
  set(dateien)
  foreach(eintrag ${liste})
    if(NOT eintrag MATCHES "/$")
      string(REGEX REPLACE "^\\./" "/" eintrag "${eintrag}")
      list(APPEND dateien ${eintrag})
    endif()
  endforeach()
  set(${ergebnis} ${dateien} PARENT_SCOPE)
endfunction()
paketdateien(${programm} im_programm)
paketdateien(${simulator} im_simulator)

set(zusammen ${im_programm} ${im_simulator})
list(SORT zusammen)
list(SORT installiert)
if(NOT zusammen STREQUAL installiert)
  message(FATAL_ERROR "package files differ from the install:\npackages: ${zusammen}\ninstall:  ${installiert}")
endif()
foreach(datei /usr/share/man/man1/winquarn.1.gz /usr/share/man/man1/winquarnctl.1.gz /usr/bin/winquarnctl
                 /usr/lib/systemd/user/winquarn-aufzeichnung.service)
  if(NOT datei IN_LIST im_programm)
    message(FATAL_ERROR "${datei} is not in the winquarn package")
  endif()
endforeach()
foreach(datei /usr/bin/quarn-sim /usr/share/man/man1/quarn-sim.1.gz)
  if(NOT datei IN_LIST im_simulator OR datei IN_LIST im_programm)
    message(FATAL_ERROR "${datei} belongs to the quarn-sim package alone")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb -f ${programm} Depends Recommends OUTPUT_VARIABLE kopf)
# Computed: the Qt libraries and libsodium come from dpkg-shlibdeps, not from a list.
foreach(abhaengigkeit "libqt6core6 \\(>= " "libqt6serialport6 \\(>= " "libsodium23 \\(>= " "libc6 \\(>= "
                      "Recommends: fonts-liberation2")
  if(NOT kopf MATCHES "${abhaengigkeit}")
    message(FATAL_ERROR "control of winquarn lacks ${abhaengigkeit}:\n${kopf}")
  endif()
endforeach()

find_program(LINTIAN lintian)
if(LINTIAN)
  # With the informational tags, among which lintian reports a program built without the
  # hardening flags.
  execute_process(COMMAND ${LINTIAN} --display-info --fail-on error ${programm} ${simulator}
                  RESULT_VARIABLE ergebnis OUTPUT_VARIABLE ausgabe ERROR_VARIABLE ausgabe)
  if(NOT ergebnis EQUAL 0)
    message(FATAL_ERROR "lintian reports errors:\n${ausgabe}")
  endif()
  if(ausgabe MATCHES "hardening-")
    message(FATAL_ERROR "lintian finds programs built without the hardening flags:\n${ausgabe}")
  endif()
endif()
