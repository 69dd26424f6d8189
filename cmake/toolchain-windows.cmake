# The game for 64-bit Windows, built here by Debian's mingw-w64 (its POSIX
# threads flavour, for std::thread) against the libraries that
# scripts/windows-deps cross-builds from Debian's sources into
# build-windows/deps/prefix. Every program is linked static: the ZIP's
# programs need no DLL beyond Windows' own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT PLASMAWORM_WINDOWS_DEPS)
  get_filename_component(PLASMAWORM_WINDOWS_DEPS "${CMAKE_CURRENT_LIST_DIR}/../build-windows/deps/prefix" ABSOLUTE)
endif()
set(PLASMAWORM_WINDOWS_DEPS "${PLASMAWORM_WINDOWS_DEPS}" CACHE PATH "The cross-built libraries")
set(CMAKE_FIND_ROOT_PATH "${PLASMAWORM_WINDOWS_DEPS}" /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} "${PLASMAWORM_WINDOWS_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)

# As on every other build: no fused multiply-add, the game's numbers rounded
# as on the PC. And what the POSIX-minded calls need of mingw's C library:
# 64-bit file offsets (fseeko), localtime_r.
set(windows_flags "-ffp-contract=off -D_FILE_OFFSET_BITS=64 -D_POSIX_THREAD_SAFE_FUNCTIONS=200112L")
set(CMAKE_C_FLAGS_INIT "${windows_flags}")
set(CMAKE_CXX_FLAGS_INIT "${windows_flags}")
# Static, and stripped: the ZIP carries no symbols.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -s")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -s")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -s")

# The tests run the programs under Wine, each in the build's own prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run")
