# The Qt part of the reports: the pictures, the printed form of the document,
# the print window ImprimRGM and the main window's entry points.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Test)
set(CMAKE_AUTOMOC ON)

add_library(rgm_report STATIC
  report_pictures.h report_pictures.cpp
  report_text_document.h report_text_document.cpp
  imprim_rgm_form.h imprim_rgm_form.cpp
  imprim_rgm.h imprim_rgm.cpp
  print_entries.h print_entries.cpp
)
target_include_directories(rgm_report PUBLIC ${PROJECT_SOURCE_DIR})
# The form helpers (twips, tooltips, MyFrame) come from the main window's form
# library.
target_link_libraries(rgm_report PUBLIC rgm_report_core rgm_platform rgm_mainform Qt6::Widgets
  Qt6::PrintSupport)

rgm_add_qttest(imprim_rgm_tests SOURCES tests/imprim_rgm_test.cpp
  LIBS rgm_report rgm_platform_testing)

# Saved reports opened by LibreOffice Writer (slow: one conversion per format
# for every file).
rgm_add_qttest(report_readers_tests SOURCES tests/report_readers_test.cpp
  LIBS rgm_report rgm_platform_testing)
set_tests_properties(report_readers_tests PROPERTIES TIMEOUT 600)

# Printing through a CUPS scheduler started by the test.
rgm_add_qttest(report_printer_tests SOURCES tests/report_printer_test.cpp
  LIBS rgm_report rgm_platform_testing)
target_compile_definitions(report_printer_tests PRIVATE
  RGM_TEST_PPD="${CMAKE_CURRENT_SOURCE_DIR}/tests/cups/rgm-test-pdf.ppd")
set_tests_properties(report_printer_tests PROPERTIES TIMEOUT 300)

# The entry points wired into the real main window.
rgm_add_qttest(print_wiring_tests SOURCES tests/print_wiring_test.cpp
  LIBS rgm_report rgm_testing)
