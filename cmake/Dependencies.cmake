# Third-party libraries, all from Debian packages (see scripts/deps.sh).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(OpenSSL REQUIRED)

find_program(WX_CONFIG wx-config REQUIRED)
execute_process(COMMAND ${WX_CONFIG} --cxxflags OUTPUT_VARIABLE WX_CXXFLAGS OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${WX_CONFIG} --libs base OUTPUT_VARIABLE WX_BASE_LIBS OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${WX_CONFIG} --libs core,html,aui,adv,xrc,propgrid,base
                OUTPUT_VARIABLE WX_GUI_LIBS OUTPUT_STRIP_TRAILING_WHITESPACE)
separate_arguments(WX_CXXFLAGS UNIX_COMMAND "${WX_CXXFLAGS}")
separate_arguments(WX_BASE_LIBS UNIX_COMMAND "${WX_BASE_LIBS}")
separate_arguments(WX_GUI_LIBS UNIX_COMMAND "${WX_GUI_LIBS}")

# Every target compiles with the same wx flags, so that one precompiled header serves them all.
add_library(wx_flags INTERFACE)
target_compile_options(wx_flags INTERFACE ${WX_CXXFLAGS})

# wxBase only: the non-GUI core.
add_library(wx_base INTERFACE)
target_link_libraries(wx_base INTERFACE wx_flags ${WX_BASE_LIBS})

# The GUI libraries: windows, HTML, docking, XRC, property grid.
add_library(wx_gui INTERFACE)
target_link_libraries(wx_gui INTERFACE wx_flags ${WX_GUI_LIBS})

# wxBase with wxImage (wxCore's picture class) for the windowless picture code: it decodes,
# transforms and encodes pictures but makes no window or bitmap, so it runs without a display.
execute_process(COMMAND ${WX_CONFIG} --libs core,base OUTPUT_VARIABLE WX_IMAGE_LIBS OUTPUT_STRIP_TRAILING_WHITESPACE)
separate_arguments(WX_IMAGE_LIBS UNIX_COMMAND "${WX_IMAGE_LIBS}")
add_library(wx_image INTERFACE)
target_link_libraries(wx_image INTERFACE wx_flags ${WX_IMAGE_LIBS})

# Page output of the report engine and the printing: Cairo surfaces (PDF, PNG) and Pango text.
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET cairo cairo-pdf pangocairo)
# The program's own PDF files: the font files behind Pango's faces (fontconfig) and deflated streams.
pkg_check_modules(PANGOFT2 REQUIRED IMPORTED_TARGET pangoft2 fontconfig)
find_package(ZLIB REQUIRED)
# Reports on a printer: the printers that GTK's print backends offer (and the print dialog's file).
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0 gtk+-unix-print-3.0)
# Barcodes of the report engine (zint ships no pkg-config file).
find_path(ZINT_INCLUDE_DIR zint.h REQUIRED)
find_library(ZINT_LIBRARY zint REQUIRED)
add_library(Zint::Zint UNKNOWN IMPORTED)
set_target_properties(Zint::Zint PROPERTIES IMPORTED_LOCATION "${ZINT_LIBRARY}"
                                            INTERFACE_INCLUDE_DIRECTORIES "${ZINT_INCLUDE_DIR}")
# Report project files.
find_package(nlohmann_json 3 REQUIRED)
# GIF pictures: decoded through giflib rather than the toolkit's own GIF decoder.
find_package(GIF REQUIRED)
# Scanners through SANE, webcams through Video4Linux2 (libv4l2 gives every camera an RGB24 form).
pkg_check_modules(SANE REQUIRED IMPORTED_TARGET sane-backends)
pkg_check_modules(V4L2 REQUIRED IMPORTED_TARGET libv4l2)
# A second workbook writer, independent of the program's own, makes the worksheet reader's test
# files and the worksheet bench's workbooks.
if(STOWLY_BUILD_TESTS OR STOWLY_BUILD_BENCH)
  pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
endif()
# HTTPS requests and downloads of the product lookup.
find_package(CURL REQUIRED)
# The worksheet file of the import: .xlsx read through libzip and pugixml, Excel 97 .xls through
# FreeXL, Access files through libmdb.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(FREEXL REQUIRED IMPORTED_TARGET freexl)
pkg_check_modules(LIBMDB REQUIRED IMPORTED_TARGET libmdb)
