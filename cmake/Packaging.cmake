# `cpack -G DEB` in a build directory makes quorin_<version>_<arch>.deb from the install target.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quorin developers <quorin@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop client for the Douban FM internet radio")
set(CPACK_PACKAGE_DESCRIPTION
  "Quorin plays a Douban FM channel's songs one after another, showing title,
artist, album cover and bit rate, with synced lyrics in its window and on the
desktop, a list of favourites, and docking to a screen edge. The desktop's
media controls see it through MPRIS2.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The build keeps its debug information for developers; the installed program does not need it.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binary links come from the binary itself (dpkg-shlibdeps), so they are the run-time
# packages, never the -dev ones it was built with; Debian's libqt6gui6 carries the X11 platform plugin.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What shlibdeps cannot see: libmpv is opened at run time (libmpv.so.2); the window's icons are SVG, drawn
# by libqt6svg6's icon engine plugin, a library the binary itself does not link; and the service is
# reached over HTTPS, which libcurl cannot verify without the CA certificates.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libmpv2, libqt6svg6, ca-certificates")
# The interface is Chinese and shows boxes without a CJK face, which another font the user has may give.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "fonts-wqy-microhei | fonts-noto-cjk, fonts-wqy-zenhei, fonts-arphic-ukai, qt6-translations-l10n")

include(CPack)
