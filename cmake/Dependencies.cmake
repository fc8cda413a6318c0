find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Svg Xml Network Qml Charts Pdf PdfWidgets Test
    WebEngineWidgets)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(curl REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(sodium REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(nettle REQUIRED IMPORTED_TARGET nettle)
pkg_check_modules(zip REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(hunspell REQUIRED IMPORTED_TARGET hunspell)
pkg_check_modules(magick REQUIRED IMPORTED_TARGET GraphicsMagick++)
pkg_check_modules(sane REQUIRED IMPORTED_TARGET sane-backends)
find_library(FBCLIENT fbclient REQUIRED)
find_library(XLSXWRITER xlsxwriter REQUIRED)
find_library(ZINT zint REQUIRED)
find_path(FIREBIRD_SYSTEM_DIR firebird.msg REQUIRED PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/firebird/3.0)

# QtTest is used only to simulate input; its definitions hold the checkout's path and would defeat the compiler cache.
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
