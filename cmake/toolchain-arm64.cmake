# The game for 64-bit ARM Linux (a Raspberry Pi, a handheld), built here by
# Debian's cross compiler against the arm64 libraries that multiarch puts in
# /usr/lib/aarch64-linux-gnu (scripts/install-deps arm64).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64's .pc files")

# GCC contracts a * b + c into one fused multiply-add on ARM unless told not
# to, and a fused sum rounds once where the game's x86 build rounds twice:
# the sines that place the plasma's layers and colour the palette would drift
# by an ulp. Off for every file, as on x86, where GCC never fuses without
# -mfma.
set(CMAKE_C_FLAGS_INIT "-ffp-contract=off")
set(CMAKE_CXX_FLAGS_INIT "-ffp-contract=off")

# The tests and the discovery of their cases run the arm64 programs through
# qemu-user. Without -L: qemu-aarch64 -L /usr/aarch64-linux-gnu pairs the
# cross loader with multiarch's C library, and every forked child hangs; the
# arm64 loader multiarch installs at /lib/ld-linux-aarch64.so.1 is found
# without it.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
