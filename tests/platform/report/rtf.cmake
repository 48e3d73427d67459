# The RTF export: the document, the file, the dialog, the main window's
# command and a real reader.
set(QV_RTF_FIXTURES "QV_RTF_FIXTURES=\"${CMAKE_CURRENT_LIST_DIR}/fixtures\"")

qv_add_test(rtf_filter_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/rtf_filter_test.cpp
  LIBS qv_report qv_calc_core)
target_compile_definitions(rtf_filter_tests PRIVATE ${QV_RTF_FIXTURES})

qv_add_test(rtf_export_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/rtf_export_test.cpp
  LIBS qv_report qv_forms qv_calc_core)
target_compile_definitions(rtf_export_tests PRIVATE ${QV_RTF_FIXTURES})

qv_add_test(rtf_dialog_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/rtf_dialog_test.cpp LIBS qv_widgets)

qv_add_test(rtf_calcfrm_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/rtf_calcfrm_test.cpp LIBS qv_calcfrm)
target_compile_definitions(rtf_calcfrm_tests PRIVATE ${QV_RTF_FIXTURES})

qv_add_test(rtf_reader_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/rtf_reader_test.cpp
  LIBS qv_report qv_forms qv_calc_core)
target_compile_definitions(rtf_reader_tests PRIVATE ${QV_RTF_FIXTURES})
