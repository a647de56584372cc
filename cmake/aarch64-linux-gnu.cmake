# Cross-compiling for Linux on arm64 with Debian's cross compilers (crossbuild-essential-arm64),
# against ZOBRIK_SYSROOT: Debian's own arm64 packages of the libraries, unpacked by
# tools/arm64-sysroot.sh. What is built runs here under qemu-aarch64-static -L ZOBRIK_SYSROOT.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
if(NOT ZOBRIK_SYSROOT)
  set(ZOBRIK_SYSROOT $ENV{ZOBRIK_SYSROOT})
endif()
set(CMAKE_SYSROOT ${ZOBRIK_SYSROOT})
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# pkg-config, for the few lookups that use it, reads the sysroot's files, not the machine's.
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${ZOBRIK_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR} ${ZOBRIK_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${ZOBRIK_SYSROOT}/usr/share/pkgconfig)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L ${ZOBRIK_SYSROOT})
