# The .deb: the program and its desktop files, as `cmake --install` puts them
# under /usr. Library dependencies are read from the binary by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME tolvane-telecaller)
set(CPACK_PACKAGE_VENDOR "Tolvane FinCorp")
set(CPACK_PACKAGE_CONTACT "Tolvane FinCorp <desktop@tolvane.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop client for the telecallers of the Tolvane loan-lead service")
set(CPACK_PACKAGE_DESCRIPTION
    "Signs a telecaller in, lists the leads still to call and the follow-ups now due, and records the outcome of a call on a lead.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tolvane-telecaller)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The secret store QtKeychain talks to, which its own package leaves out, and
# GIO, which the program loads only when a link is first opened.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsecret-1-0, libglib2.0-0")
# The Wayland platform plugin for Wayland sessions, and the xdg tools desktops use
# to open addresses and refresh their menus and icon caches.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
