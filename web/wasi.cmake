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
