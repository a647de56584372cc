# Run by cpack before it packs: a package that names none of the libraries it needs is refused.
# A cross build's Depends are given to it (ZOBRIK_DEB_DEPENDS), since dpkg-shlibdeps, which cpack
# asks in a native build, sees only the machine's own libraries.
if(NOT CPACK_DEBIAN_PACKAGE_DEPENDS AND NOT CPACK_DEBIAN_PACKAGE_SHLIBDEPS)
  message(FATAL_ERROR "ZOBRIK_DEB_DEPENDS must give the package's Depends when cross-compiling")
endif()
