# Run by `cmake --install`: gives a new installation the demonstration
# catalogue, and every installation the first-start marker (the welcome window
# shows once after each installation). An installation that already holds a
# catalogue (an automatic backup or record files) keeps it untouched.
set(dest "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(data "${dest}/RecettesQZ")
if(EXISTS "${data}/Dernière Sauvegarde.qz5" OR EXISTS "${data}/Ingredients.qz1"
   OR EXISTS "${data}/Recettes.qz2" OR EXISTS "${data}/Menus.qz3")
  message(STATUS "Keeping the catalogue already in ${data}")
else()
  file(MAKE_DIRECTORY "${data}/Sauvegardes")
  file(COPY_FILE "${RGM_DEMO_BACKUP}" "${data}/Dernière Sauvegarde.qz5")
  message(STATUS "Installing the demonstration catalogue into ${data}")
endif()
file(WRITE "${dest}/Installation.qz7" "")
