# The page as a SCORM 1.2 package, sufixada-scorm.zip, which a course's
# learning platform takes as one activity that records the learner's
# practice. Included by the page's build once `pagina` names the page.
find_program(ZIP zip)
if(NOT ZIP)
	message(STATUS "zip not found: the SCORM package is not built")
	return()
endif()
# The package that the build ships starts the training path at level 1,
# as the page's own package of that level does.
set(manifesto ${CMAKE_BINARY_DIR}/scorm/imsmanifest.xml)
set(TITULO "Treino: converter para a notação pós-fixa, nível 1")
set(LANCAMENTO "nivel=1")
configure_file(${CMAKE_CURRENT_LIST_DIR}/imsmanifest.xml ${manifesto} @ONLY)
set(pacote_scorm ${CMAKE_BINARY_DIR}/sufixada-scorm.zip)
add_custom_command(OUTPUT ${pacote_scorm}
	COMMAND ${CMAKE_COMMAND} -DZIP=${ZIP} -DMANIFESTO=${manifesto} -DPAGINA=${pagina} -DEPOCA=${epoca}
		-DPASTA=${CMAKE_BINARY_DIR}/scorm/pacote -DPACOTE=${pacote_scorm} -P ${CMAKE_CURRENT_LIST_DIR}/empacota.cmake
	DEPENDS ${pagina} ${manifesto} ${CMAKE_CURRENT_LIST_DIR}/empacota.cmake
	COMMENT "Packing the page for SCORM 1.2 in sufixada-scorm.zip" VERBATIM)
add_custom_target(pacote_scorm ALL DEPENDS ${pacote_scorm})
# After the page's own target, or a generator such as make would make the
# page twice at once, once for each target.
add_dependencies(pacote_scorm pagina)
