# The one moment that every date in the packages comes from, in seconds since
# 1970: SOURCE_DATE_EPOCH when the environment sets it, as a distribution's
# build does; else the date that git archive wrote into pacote/epoca, in a
# source tarball; else the last commit's date. Sets `epoca` and `data`, its
# day (UTC) as YYYY-MM-DD.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
	set(epoca $ENV{SOURCE_DATE_EPOCH})
	if(NOT epoca MATCHES "^[0-9]+$")
		message(FATAL_ERROR "SOURCE_DATE_EPOCH is not a number of seconds: ${epoca}")
	endif()
else()
	file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/epoca epoca LIMIT_COUNT 1)
	# Only the git whose work tree these sources top, not one that holds a
	# copy of them.
	execute_process(COMMAND git rev-parse --show-toplevel WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
		OUTPUT_VARIABLE topo OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
	file(REAL_PATH ${PROJECT_SOURCE_DIR} fonte)
	if(NOT epoca MATCHES "^[0-9]+$" AND topo STREQUAL fonte)
		execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
			OUTPUT_VARIABLE epoca OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
	endif()
	if(NOT epoca MATCHES "^[0-9]+$")
		string(TIMESTAMP epoca %s UTC)
		message(WARNING "No SOURCE_DATE_EPOCH, no git and no date in pacote/epoca: "
			"the packages carry the time of this configure, and a second build will differ")
	endif()
endif()

# string(TIMESTAMP) reads the moment from the environment.
set(antes "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${epoca})
string(TIMESTAMP data %Y-%m-%d UTC)
set(ENV{SOURCE_DATE_EPOCH} "${antes}")
