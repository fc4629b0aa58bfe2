# MS-DOS on a 386 or later: clang emits 16-bit real-mode code, lld links it
# at 100h by com.ld and objcopy cuts the .COM out of the ELF (dos/).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(SUFIXADA_DOS ON)

# The default CPU of -m16 is a 686, whose cmov a 386 lacks; Debian's clang
# makes position-independent code unless told not to. No C library or C++
# library exists for this target, so the headers are dos/include's own.
set(CMAKE_CXX_FLAGS_INIT "-m16 -march=i386 -ffreestanding -fno-pic -nostdlibinc \
-isystem ${CMAKE_CURRENT_LIST_DIR}/include -fno-exceptions -fno-rtti \
-fno-asynchronous-unwind-tables -fno-stack-protector")
# The compile flags reach the link too, where the header ones mean nothing.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-nostdlib -static -fuse-ld=lld -Wno-unused-command-line-argument")
