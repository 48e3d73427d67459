# The report engine and printing.

# The engine on its own: templates, preparation, painting, page choice.
qv_add_test(report_engine_tests
  SOURCES report_template_test.cpp report_prepare_test.cpp report_paint_test.cpp
  LIBS qv_report qv_forms)

# The main window's report variables and its print command.
qv_add_test(print_variables_tests SOURCES print_variables_test.cpp LIBS qv_calcfrm)

# No printer installed: the process asks a print server that does not exist.
qv_add_test(print_noprinter_tests SOURCES print_noprinter_test.cpp LIBS qv_calcfrm
  ENV CUPS_SERVER=/nonexistent/qv-no-cups.sock)

# Printing onto a print server that each test starts for itself.
qv_add_test(print_cups_tests
  SOURCES print_cups_test.cpp cups/cupsserver.cpp cups/cupsserver.h
  LIBS qv_calcfrm)
target_include_directories(print_cups_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/cups)
target_compile_definitions(print_cups_tests PRIVATE
  QV_PASSTHROUGH_PPD="${CMAKE_CURRENT_SOURCE_DIR}/cups/passthrough.ppd")
