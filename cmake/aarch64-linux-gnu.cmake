# Cross-builds for 64-bit ARM Linux (phones, boards) on a Debian machine with
# the arm64 architecture enabled: g++-aarch64-linux-gnu, the :arm64 -dev
# packages of scripts/install-deps.sh and qemu-user to run the tests.
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# Debian's wrapper reads only the arm64 .pc files.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config)

# Build-time test discovery, ctest and the scenario tests run programs
# through this. Multiarch puts the arm64 loader and libraries where qemu looks.
# "-cpu max" offers SVE2, so every Highway target can be chosen.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -cpu max)
