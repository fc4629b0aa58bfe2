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
# GNU ar writes no index that wasm-ld can read, so the archiver is LLVM's.
# It is looked for again at every configure and forced into the cache, so
# that an answer from before llvm was installed does not stick.
find_program(llvm_ar NAMES llvm-ar llvm-ar-14 NO_CACHE)
find_program(llvm_ranlib NAMES llvm-ranlib llvm-ranlib-14 NO_CACHE)
if(NOT llvm_ar OR NOT llvm_ranlib)
	message(FATAL_ERROR "The page needs llvm-ar and llvm-ranlib (Debian: llvm)")
endif()
set(CMAKE_AR ${llvm_ar} CACHE FILEPATH "The archiver for wasm32" FORCE)
set(CMAKE_RANLIB ${llvm_ranlib} CACHE FILEPATH "The index maker for wasm32" FORCE)
