# The build's check for event loops of their own: each case is a source tree of one file,
# which the check must refuse or let pass ("@" stands for the semicolon a list cannot hold).
set(wurzel ${ZIEL})
set(faelle
  "views/Warten.cpp|QCoreApplication::processEvents()@|nein"
  "link/Pause.cpp|QEventLoop schleife@|nein"
  "app/Frage.cpp|if (dialog.exec() == QDialog::Accepted) {}|nein"
  "app/Frage2.cpp|dialog->exec()@|nein"
  "views/Hinweis.cpp|QMessageBox::warning(this, titel, text)@|nein"
  "schedule/Wahl.cpp|const QString d = QFileDialog::getOpenFileName(this)@|nein"
  "app/main.cpp|return QApplication::exec()@|ja"
  "ctl/KopfloserLauf.cpp|QEventLoop schleife_@|ja"
  "app/Offen.cpp|dialog->open()@|ja")
foreach(fall IN LISTS faelle)
  string(REPLACE "|" ";" teile "${fall}")
  list(GET teile 0 datei)
  list(GET teile 1 zeile)
  list(GET teile 2 erlaubt)
  string(REPLACE "@" ";" zeile "${zeile}")
  file(REMOVE_RECURSE ${wurzel})
  file(WRITE ${wurzel}/${datei} "void f()\n{\n    ${zeile}\n}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DQUELLEN=${wurzel} -P ${SKRIPT}
                  RESULT_VARIABLE ergebnis OUTPUT_QUIET ERROR_VARIABLE ausgabe)
  if(erlaubt STREQUAL "ja" AND NOT ergebnis EQUAL 0)
    message(SEND_ERROR "refused ${datei}: ${zeile}\n${ausgabe}")
  elseif(erlaubt STREQUAL "nein" AND ergebnis EQUAL 0)
    message(SEND_ERROR "let pass ${datei}: ${zeile}")
  elseif(erlaubt STREQUAL "nein" AND NOT ausgabe MATCHES "${datei}")
    message(SEND_ERROR "the refusal does not name ${datei}:\n${ausgabe}")
  endif()
endforeach()
file(REMOVE_RECURSE ${wurzel})
