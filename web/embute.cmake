# Makes sufixada.html from its template, with the style files in order, the
# bundled script and the module (in base64) written into it, so that the
# page is one file.
# Usage: cmake -DMODULO=x.wasm -DFONTE=web "-DESTILO=a.css;b.css" -DPROGRAMA=x.js
#              -DPAGINA=out.html -P embute.cmake
execute_process(COMMAND base64 -w 0 ${MODULO} OUTPUT_VARIABLE MODULO_BASE64 COMMAND_ERROR_IS_FATAL ANY)
function(junta variavel)
	set(texto "")
	foreach(f IN LISTS ${variavel})
		file(READ ${FONTE}/${f} parte)
		string(APPEND texto "${parte}")
	endforeach()
	set(${variavel} "${texto}" PARENT_SCOPE)
endfunction()
junta(ESTILO)
file(READ ${PROGRAMA} PROGRAMA)
configure_file(${FONTE}/sufixada.html ${PAGINA} @ONLY)
