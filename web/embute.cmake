# Makes sufixada.html from its template, with the style files in order, the
# bundled script and the module (in base64) written into it, so that the
# page is one file. So that the page can write itself into the SCORM
# packages that it makes, it carries its own template and the manifest's
# (each in base64, which no "</script>" can end) and the build's moment.
# Usage: cmake -DMODULO=x.wasm -DFONTE=web "-DESTILO=a.css;b.css" -DPROGRAMA=x.js
#              -DMANIFESTO=molde.xml -DEPOCA=SECONDS -DPAGINA=out.html -P embute.cmake
function(base64 arquivo variavel)
	execute_process(COMMAND base64 -w 0 ${arquivo} OUTPUT_VARIABLE texto COMMAND_ERROR_IS_FATAL ANY)
	set(${variavel} "${texto}" PARENT_SCOPE)
endfunction()
base64(${MODULO} MODULO_BASE64)
base64(${FONTE}/sufixada.html MOLDE_BASE64)
base64(${MANIFESTO} MANIFESTO_BASE64)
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
