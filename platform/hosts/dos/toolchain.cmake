# Cross-compiles the game for DOS: a 32-bit i386 program with no operating
# system of its own underneath, linked into a .COM file.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(PLASMAWORM_DOS ON)

find_program(CMAKE_CXX_COMPILER NAMES clang++-14 clang++ REQUIRED)
set(CMAKE_CXX_COMPILER_TARGET i386-pc-none-elf)
find_program(CMAKE_OBJCOPY NAMES llvm-objcopy-14 llvm-objcopy objcopy REQUIRED)
find_program(PLASMAWORM_NASM NAMES nasm REQUIRED)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# An i486 has the x87 on the chip; the runtime's own headers stand in for the
# C++ library, and nothing may unwind, throw or look up types at run time. The
# frame pointer is one of only seven registers.
set(CMAKE_CXX_FLAGS_INIT "-march=i486 -fomit-frame-pointer -ffreestanding -nostdinc++ -fno-exceptions -fno-rtti -fno-pic \
-fno-math-errno -fno-threadsafe-statics -fno-stack-protector -fno-delete-null-pointer-checks \
-fno-asynchronous-unwind-tables -fno-unwind-tables")
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${CMAKE_CURRENT_LIST_DIR}/runtime/include ${CMAKE_CURRENT_LIST_DIR}/runtime/maths)
# Linked by ld.lld itself: no C library, no start files.
find_program(CMAKE_LINKER NAMES ld.lld-14 ld.lld REQUIRED)
set(CMAKE_CXX_LINK_EXECUTABLE "<CMAKE_LINKER> <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static --build-id=none")
