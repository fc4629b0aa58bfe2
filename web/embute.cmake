# Makes sufixada.html from its template, with the style files in order, the
# bundled script and the module (in base64) written into it, so that the
# page is one file. Its policy lets that script run by its SHA-256, and no
# other script. So that the page can write itself into the SCORM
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

# The SHA-256 of the file in base64, as a policy names a script's: three
# bytes at a time, the last two with a byte of zeros, whose symbol is "=".
function(sha256_base64 arquivo variavel)
	file(SHA256 ${arquivo} hex)
	set(letras "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
	set(texto "")
	foreach(i RANGE 0 60 6)
		string(SUBSTRING "${hex}00" ${i} 6 grupo)
		math(EXPR v "0x${grupo}")
		foreach(d 18 12 6 0)
			math(EXPR k "(${v} >> ${d}) & 63")
			string(SUBSTRING ${letras} ${k} 1 c)
			string(APPEND texto ${c})
		endforeach()
	endforeach()
	string(SUBSTRING ${texto} 0 43 texto)
	set(${variavel} "${texto}=" PARENT_SCOPE)
endfunction()
sha256_base64(${PROGRAMA} HASH_DO_PROGRAMA)
file(READ ${PROGRAMA} PROGRAMA)
configure_file(${FONTE}/sufixada.html ${PAGINA} @ONLY)
