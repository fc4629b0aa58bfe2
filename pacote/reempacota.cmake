# Run by cpack after it packs. CPack writes into the .tar.gz and the zips
# the owner of the files it staged, the builder, and into the zips a data
# descriptor after each member; reempacota.py writes each of them again.
foreach(f IN LISTS CPACK_PACKAGE_FILES)
	if(f MATCHES "\\.(tar\\.gz|zip|ZIP)$")
		if(NOT CPACK_SUFIXADA_PYTHON)
			message(FATAL_ERROR "python3 is needed to write ${f} (Debian: python3)")
		endif()
		execute_process(COMMAND ${CPACK_SUFIXADA_PYTHON} ${CPACK_SUFIXADA_REEMPACOTA} ${CPACK_SUFIXADA_EPOCA} ${f}
			COMMAND_ERROR_IS_FATAL ANY)
	endif()
endforeach()
