# Makes the SCORM package: imsmanifest.xml at its root, then the page. Two
# builds of one commit give the same bytes: each member is dated by the
# build's moment (in UTC, which a zip's dates do not name), has the same
# mode, and carries no extra field, which would hold its owner's ids.
# Usage: cmake -DZIP=zip -DMANIFESTO=imsmanifest.xml -DPAGINA=sufixada.html
#              -DEPOCA=SECONDS -DPASTA=staging -DPACOTE=out.zip -P empacota.cmake
file(REMOVE_RECURSE ${PASTA} ${PACOTE})
file(COPY ${MANIFESTO} ${PAGINA} DESTINATION ${PASTA}
	FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
execute_process(COMMAND touch -d @${EPOCA} imsmanifest.xml sufixada.html
	WORKING_DIRECTORY ${PASTA} COMMAND_ERROR_IS_FATAL ANY)
# ZIPOPT would add options of the user's own.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=ZIPOPT TZ=UTC
	${ZIP} -X -D -9 -q ${PACOTE} imsmanifest.xml sufixada.html
	WORKING_DIRECTORY ${PASTA} COMMAND_ERROR_IS_FATAL ANY)
