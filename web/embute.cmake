# Makes sufixada.html from its template, with the style, the script files
# in order and the module (in base64) written into it, so that the page is
# one file.
# Usage: cmake -DMODULO=x.wasm -DFONTE=web "-DPROGRAMA=a.js;b.js" -DPAGINA=out.html -P embute.cmake
execute_process(COMMAND base64 -w 0 ${MODULO} OUTPUT_VARIABLE MODULO_BASE64 COMMAND_ERROR_IS_FATAL ANY)
file(READ ${FONTE}/sufixada.css ESTILO)
set(scripts ${PROGRAMA})
set(PROGRAMA "")
foreach(s IN LISTS scripts)
	file(READ ${FONTE}/${s} texto)
	string(APPEND PROGRAMA "${texto}")
endforeach()
configure_file(${FONTE}/sufixada.html ${PAGINA} @ONLY)
