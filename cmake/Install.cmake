# What `cmake --install <build> --prefix P` puts where: the programs in P/bin and the content in
# P/share/arvolt/content, the place the game looks for it beside its bin/ folder, with the fonts it draws text with.
include(GNUInstallDirs)

install(TARGETS arvolt arvolt-tool arvolt-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/arvolt/content)

# The renderer takes DejaVu Sans (regular and bold) from the content's fonts/ folder before the system's, so an
# installed game carries its own copies, with their licence (Debian package fonts-dejavu-core).
set(ARVOLT_FONT_FOLDER /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(EXISTS ${ARVOLT_FONT_FOLDER}/${font})
    install(FILES ${ARVOLT_FONT_FOLDER}/${font} DESTINATION ${CMAKE_INSTALL_DATADIR}/arvolt/content/fonts)
  else()
    message(WARNING "${ARVOLT_FONT_FOLDER}/${font} not found (install fonts-dejavu-core): the installed game will "
                    "need the system's fonts")
  endif()
endforeach()
if(EXISTS /usr/share/doc/fonts-dejavu-core/copyright)
  install(FILES /usr/share/doc/fonts-dejavu-core/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/arvolt/content/fonts
          RENAME LICENSE-DejaVu.txt)
endif()
