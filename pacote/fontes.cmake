# Zips the sources for the DOS package, written again by reempacota.py so
# that the zip depends on nothing but the sources: the files that git tracks,
# or without git every file but the builds', less the guides' pictures. A
# file that git does not track is the builder's own, notes or a key, say,
# and would make the zip differ from one built from the same commit.
# Usage, from the source folder:
#   cmake -DEPOCA=seconds -DSAIDA=out.zip -DPYTHON=python3 -P fontes.cmake

# Git only answers for the sources at the top of its work tree, not for a
# copy of them inside another one.
execute_process(COMMAND git rev-parse --show-toplevel OUTPUT_VARIABLE topo
	OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
file(REAL_PATH . aqui)
if(topo STREQUAL aqui)
	execute_process(COMMAND git ls-files OUTPUT_VARIABLE lista COMMAND_ERROR_IS_FATAL ANY)
	string(REGEX REPLACE "\n$" "" lista "${lista}")
	string(REPLACE "\n" ";" lista "${lista}")
else()
	file(GLOB_RECURSE lista LIST_DIRECTORIES false RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *)
	list(FILTER lista EXCLUDE REGEX "^(build|\\.git)/|(^|/)(\\.git|__pycache__)(/|$)")
endif()
# A file deleted but not yet committed is no longer a source.
set(fontes)
foreach(f IN LISTS lista)
	if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${f} AND NOT f MATCHES "\\.png$")
		list(APPEND fontes ${f})
	endif()
endforeach()
if(NOT PYTHON)
	message(FATAL_ERROR "python3 is needed to write ${SAIDA} (Debian: python3)")
endif()
file(ARCHIVE_CREATE OUTPUT ${SAIDA}.novo PATHS ${fontes} FORMAT zip)
execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/reempacota.py ${EPOCA} ${SAIDA}.novo
	COMMAND_ERROR_IS_FATAL ANY)
file(COPY_FILE ${SAIDA}.novo ${SAIDA} ONLY_IF_DIFFERENT)
file(REMOVE ${SAIDA}.novo)
