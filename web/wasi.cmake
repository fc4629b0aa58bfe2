# Builds for WebAssembly with WASI, by Debian's clang and its wasm32 packages
# (wasi-libc, libc++-14-dev-wasm32, libc++abi-14-dev-wasm32 and
# libclang-rt-14-dev-wasm32). CMake knows no WASI platform; Generic with the
# target's own flags does.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions")
set(CMAKE_EXECUTABLE_SUFFIX_CXX .wasm)
# The compiler check links a program, which a library-less test cannot do.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
# GNU ar writes no index that wasm-ld can read, so the archives are made by
# LLVM's tools, looked for again at every configure and named in the rules
# themselves: CMAKE_AR would keep what an earlier configure found.
find_program(llvm_ar NAMES llvm-ar llvm-ar-14 NO_CACHE)
find_program(llvm_ranlib NAMES llvm-ranlib llvm-ranlib-14 NO_CACHE)
if(NOT llvm_ar OR NOT llvm_ranlib)
	message(FATAL_ERROR "The page needs llvm-ar and llvm-ranlib (Debian: llvm)")
endif()
set(CMAKE_CXX_ARCHIVE_CREATE "${llvm_ar} qc <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "${llvm_ar} q <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "${llvm_ranlib} <TARGET>")
# An archive that another archiver made would not be made again: it goes.
if(NOT "$CACHE{SUFIXADA_ARQUIVADOR}" STREQUAL "${llvm_ar}")
	file(GLOB_RECURSE archivos ${CMAKE_BINARY_DIR}/*.a)
	if(archivos)
		file(REMOVE ${archivos})
	endif()
	set(SUFIXADA_ARQUIVADOR ${llvm_ar} CACHE INTERNAL "The archiver of this tree's archives")
endif()
